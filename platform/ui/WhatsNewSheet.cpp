/*
 * Shows a modal sheet of items over a dimmed window, sliding in from the bottom edge and out
 * again. The widgets under content_ are made once, by whichever of buildContents, prepare or
 * present comes first; prepare also lays them out while the sheet is still hidden. present and
 * dismiss share slide, which moves content_ alone, while the overlay stays put and paints the
 * dimming behind it. The button runs action_ and does not close the sheet by itself.
 */
#include "platform/ui/WhatsNewSheet.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Views/TextLabel.h"
#include "platform/ui/Icons.h"

namespace tessary {

namespace {
constexpr int kSlideMs = 300;
constexpr int kItemImageHeight = 10;  // points; the width follows the image's proportions

// Keeps the drawing's proportions at the fixed height: a 30 by 20 drawing becomes 10 * 30 / 20 =
// 15 wide. An image with no natural size gets a square. The width is at least 1, since iconPixmap
// returns nothing for an empty size.
QSize itemImageSize(const QString& image) {
    const QSize natural = iconNaturalSize(image);
    if (natural.isEmpty()) return {kItemImageHeight, kItemImageHeight};
    return {qMax(1, qRound(qreal(kItemImageHeight) * natural.width() / natural.height())), kItemImageHeight};
}
}  // namespace

WhatsNewSheet::WhatsNewSheet(QString title, QString version, std::vector<Item> items, QString buttonTitle, Fonts fonts,
                             QWidget* host)
    : Overlay(host),
      title_(std::move(title)),
      version_(std::move(version)),
      items_(std::move(items)),
      buttonTitle_(std::move(buttonTitle)),
      fonts_(std::move(fonts)) {}

QStringList WhatsNewSheet::itemTitles() const {
    QStringList titles;
    for (const auto& item : items_) titles << item.title;
    return titles;
}

// Must run once per sheet: a second run would lay another set of widgets over the first. Callers
// therefore check content_ beforehand.
void WhatsNewSheet::build() {
    content_ = new QWidget(this);
    content_->setObjectName("whatsNewContent");
    // Colours by palette: a style sheet on each label costs a parse and a polish apiece.
    QPalette palette = content_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    content_->setPalette(palette);
    content_->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(content_);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The title and the items scroll in a window too short for them; the button stays.
    auto* scroll = new QScrollArea(content_);
    scroll->setObjectName("whatsNewScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so long texts wrap and grow downwards instead of
    // running off to the side, where no scroll bar would reach them.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the scroll area from becoming a Tab stop beside the button.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Made without a parent, as setWidget below hands it to the scroll area, which then owns it.
    auto* body = new QWidget;
    body->setObjectName("whatsNewBody");
    body->setPalette(palette);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* title = new TextLabel(body);
    title->setText(title_);
    title->setObjectName("whatsNewTitle");
    title->setFont(fonts_.title);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addSpacing(50);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(20, 0, 20, 0);
    titleRow->addWidget(title);
    column->addLayout(titleRow);
    if (!version_.isEmpty()) {
        auto* version = new QLabel(tr("Version %1").arg(version_), body);
        version->setAlignment(Qt::AlignCenter);
        QPalette grey = version->palette();
        grey.setColor(QPalette::WindowText, QColor(0x8a, 0x8a, 0x8e));
        version->setPalette(grey);
        column->addWidget(version);
    }
    column->addSpacing(15);

    for (const auto& item : items_) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(20, 15, 20, 5);
        row->setSpacing(16);
        auto* image = new QLabel(body);
        // Item images are tinted with the sheet's blue, at a fixed height.
        const QSize imageSize = itemImageSize(item.image);
        image->setObjectName("itemImage");
        // Drawn for the screen's pixel ratio to stay sharp: a 15 by 10 image at ratio 2 is
        // rendered on 30 by 20 pixels.
        image->setPixmap(templatePixmap(item.image, imageSize, QColor(0, 122, 255), devicePixelRatioF()));
        // As tall as the title's first line, so the image sits level with it.
        image->setFixedSize(imageSize.width(), qMax(imageSize.height(), QFontMetrics(fonts_.itemTitle).height()));
        image->setAlignment(Qt::AlignCenter);
        row->addWidget(image, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* itemTitle = new TextLabel(body);
        itemTitle->setText(item.title);
        itemTitle->setFont(fonts_.itemTitle);
        itemTitle->setWordWrap(true);
        auto* subtitle = new TextLabel(body);
        subtitle->setText(item.subtitle);
        subtitle->setFont(fonts_.itemSubtitle);
        subtitle->setWordWrap(true);
        texts->addWidget(itemTitle);
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        column->addLayout(row);
    }
    // Takes up the spare height of a tall window, so the items stay together at the top.
    column->addStretch(1);
    scroll->setWidget(body);
    // Turned off after setWidget, because that call switches on the body's own background filling.
    // The white of content_ shows through both.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    button_ = new QPushButton(buttonTitle_, content_);
    button_->setObjectName("letsStart");
    button_->setFont(fonts_.button);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setMinimumHeight(50);
    button_->setStyleSheet(
        "QPushButton{background:rgb(0,122,255);color:white;border:none;border-radius:8px;}"
        "QPushButton:focus{border:3px solid rgb(160,200,255);outline:none;}"
        "QPushButton:pressed{background:rgb(0,100,215);}");
    // action_ is read at the moment of the click, so it may be set after the contents are built;
    // with none set the click does nothing.
    connect(button_, &QPushButton::clicked, this, [this] {
        if (action_) action_();
    });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(20, 5, 20, 25);
    buttonRow->addWidget(button_);
    outer->addLayout(buttonRow);

    // The contents fill the sheet but are placed by hand, not by a layout: a layout would put
    // them back at the top before the slide's first frame, and the sheet would show there once.
    content_->setGeometry(rect());
    // A press on the button while it slides in, released after it has moved on, still counts.
    button_->installEventFilter(this);
}

void WhatsNewSheet::resizeEvent(QResizeEvent* event) {
    Overlay::resizeEvent(event);
    // Changes the size and not the position, so a resize in the middle of a slide does not move
    // the contents. Before the build there is nothing to resize.
    if (content_) content_->resize(size());
}

bool WhatsNewSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_) {
        // The cast pointer is read only after the event's type has been checked.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && slide_)
            pressedWhileSliding_ = true;
        // The button would take a release outside its bounds as a cancelled press, so the click is
        // made here. Returning true keeps the release from the button, which could otherwise click
        // a second time.
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && pressedWhileSliding_) {
            pressedWhileSliding_ = false;
            button_->setDown(false);
            button_->click();
            return true;
        }
    }
    return Overlay::eventFilter(watched, event);
}

// Moves the contents from one height to another and runs `done`, if given, when the animation
// finishes. They are put at `from` at once rather than on the first tick. The animation belongs to
// the sheet and deletes itself when it stops.
void WhatsNewSheet::slide(int from, int to, std::function<void()> done) {
    content_->move(0, from);
    auto* animation = new QPropertyAnimation(content_, "pos", this);
    slide_ = animation;
    animation->setDuration(kSlideMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(QPoint(0, from));
    animation->setEndValue(QPoint(0, to));
    if (done) connect(animation, &QPropertyAnimation::finished, this, std::move(done));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void WhatsNewSheet::buildContents() {
    if (!content_) build();
}

// Does its work once; later calls return at once. It is optional, since present builds whatever is
// lacking.
void WhatsNewSheet::prepare() {
    if (prepared_) return;
    prepared_ = true;
    buildContents();
    setGeometry(window()->rect());
    ensurePolished();
    // Resized by hand because Qt holds back a hidden widget's resize event until it is shown, so
    // resizeEvent has not yet passed the new size on.
    content_->resize(size());
    if (content_->layout()) content_->layout()->activate();
}

void WhatsNewSheet::present(bool animated) {
    if (!content_) build();
    // Below the window before it first shows, so that its first frame is the slide's.
    content_->setGeometry(0, animated ? height() : 0, width(), height());
    // Comes before the focus call below, as presenting takes the keyboard for the overlay and the
    // button is then given it.
    presentOverlay();
    // Its one button is the keyboard's: Return or Space starts.
    if (button_) button_->setFocus(Qt::OtherFocusReason);
    // In a window 800 high the contents travel from y = 800 up to 0.
    if (animated) slide(height(), 0, {});
}

void WhatsNewSheet::dismiss(bool animated, std::function<void()> completion) {
    // With no animation wanted, or nothing built to slide, the overlay goes at once.
    if (!animated || !content_) {
        dismissOverlay(0, std::move(completion));
        return;
    }
    // Starts from where the contents are now, so a dismissal during the slide in does not jump.
    // The overlay is dismissed after the slide, which keeps the dimming up until then and makes
    // `completion` wait for it.
    slide(content_->y(), height(),
          [this, completion = std::move(completion)]() mutable { dismissOverlay(0, std::move(completion)); });
}

// Takes the same path as a user's click; before the contents are built it does nothing.
void WhatsNewSheet::pressButton() {
    if (button_) button_->click();
}

void WhatsNewSheet::paintEvent(QPaintEvent*) {
    // Black at 60 of 255, about 24 percent, so the window stays visible wherever the contents do
    // not cover it.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 60));
}

}  // namespace tessary
