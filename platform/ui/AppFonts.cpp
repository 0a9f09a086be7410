#include "AppFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace tessary {

namespace {

struct FontName {
    QString family;
    QFont::Weight weight;
};

FontName parse(const QString& name) {
    const auto dash = name.indexOf('-');
    QString family = dash < 0 ? name : name.left(dash);
    const QString style = dash < 0 ? QString() : name.mid(dash + 1);
    if (family == "OpenSans") family = "Open Sans";
    QFont::Weight weight = QFont::Normal;
    if (style == "Bold") weight = QFont::Bold;
    else if (style == "Semibold") weight = QFont::DemiBold;
    else if (style == "Medium") weight = QFont::Medium;
    else if (style == "Light") weight = QFont::Light;
    else if (style == "ExtraBold") weight = QFont::ExtraBold;
    return {family, weight};
}

void setSize(QFont& font, qreal points) { font.setPixelSize(qMax(1, qRound(points))); }

}  // namespace

bool appFontAvailable(const QString& name) {
    return QFontDatabase::families().contains(parse(name).family, Qt::CaseInsensitive);
}

QFont appFont(const QString& name, qreal points) {
    const FontName parsed = parse(name);
    QFont font = QGuiApplication::font();
    if (appFontAvailable(name)) {
        font.setFamilies({parsed.family, "Noto Color Emoji"});
        font.setWeight(parsed.weight);
    }
    setSize(font, points);
    return font;
}

QFont systemFont(qreal points, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    font.setWeight(weight);
    setSize(font, points);
    return font;
}

}  // namespace tessary
