#pragma once

#include <QLabel>
#include <QStaticText>
#include <vector>

#include "Utilities/Extentions/AttributedText.h"
#include "Views/PaintCache.h"

namespace tessary {

// A label that can show attributed text (mixed fonts and baseline offsets on one line) in its
// text colour and alignment. Setting plain text with setText() goes back to an ordinary label.
// The attributed text is drawn once per look (text, colour, place, device pixel ratio) into a
// kept picture, colour emoji included; repaints copy it.
class AttributedLabel final : public QLabel {
    Q_OBJECT

public:
    AttributedLabel();
    explicit AttributedLabel(QWidget* parent) = delete;

    void setAttributedText(const AttributedText& text);
    // The attributed text being shown, or an empty one when the label shows plain text.
    AttributedText attributedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // How many times the attributed text has been laid out since the label was made (later
    // paints draw the kept layout).
    int layouts() const { return layouts_; }
    // How many times the attributed text has been drawn into the picture.
    int pictures() const { return picture_.recordings(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsAttributed() const;

    AttributedText attributed_;
    struct Piece {
        QStaticText text;
        QFont font;
        QPointF topLeft;
    };
    // The pieces for the text as it is placed now, laid out again only when that changes.
    const std::vector<Piece>& pieces();

    quint64 revision_ = 0;
    // The text's measures, for the revision they were taken for: layouts ask for the size hint
    // many times, placing needs them too, and each measuring shapes the text again.
    const AttributedText::Measures& measures() const;
    mutable quint64 measuredRevision_ = ~quint64(0);
    mutable AttributedText::Measures measures_;
    quint64 placedRevision_ = ~quint64(0);
    QRect placedBox_;
    Qt::Alignment placedAlignment_;
    std::vector<Piece> pieces_;
    int layouts_ = 0;

    struct PictureKey {
        quint64 revision = ~quint64(0);
        QRect box;
        int alignment = 0;
        QRgb color = 0;
        bool operator==(const PictureKey&) const = default;
    };
    KeyedPaintCache<PictureKey> picture_;
};

}  // namespace tessary
