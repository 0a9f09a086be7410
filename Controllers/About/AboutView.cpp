/*
 * Builds a dimmed overlay around one panel holding the app's name and version, the switch for the
 * card look and a scrolling list of credits. The constructor lays everything out once and also
 * stores the name, version and credits as plain text, which text() returns. present() is the usual
 * way in: it reuses a view already shown over the host, or else makes one, presents it and focuses
 * Close. Flipping the switch writes the preference and then posts a notification, so that other
 * views can follow.
 */
#include "Controllers/About/AboutView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Controllers/About/Credits.h"
#include "Controllers/Setting/Switch.h"
#include "core/NotificationCenter.h"
#include "core/PreferenceKeys.h"
#include "core/UserDefaults.h"
#include "platform/ui/AppFonts.h"
#include "Utilities/Extentions/DarkStyle.h"
#include "Utilities/Extentions/HexColor.h"

namespace tessary {

namespace {

constexpr int kPanelWidth = 440;

// Translates at the moment of the call, under the same "Credits" context the entries are marked
// with. A text with no translation comes back as its English self.
QString whatText(const Credit& credit) {
    return QCoreApplication::translate("Credits", credit.what.toUtf8().constData());
}

// Every piece of text is escaped, so a "<" or "&" in a credit or a translation shows as itself and
// cannot upset the markup. A credit without an attribution gets no second line.
QString creditsHtml(const QString& heading, const std::vector<Credit>& credits) {
    QString html = "<p style='margin-top:14px'><b>" + heading.toHtmlEscaped() + "</b></p>";
    for (const Credit& c : credits) {
        html += "<p style='margin-top:6px'>" + whatText(c).toHtmlEscaped() + " <span style='color:#AAB2BD'>(" +
                c.licence.toHtmlEscaped() + ")</span>";
        if (!c.attribution.isEmpty())
            html += "<br><span style='color:#AAB2BD'>" + c.attribution.toHtmlEscaped() + "</span>";
        html += "</p>";
    }
    return html;
}

// Keeps the order and the attribution rule of creditsHtml(), but escapes nothing, since there is
// no markup here. A change to what one shows belongs in the other too.
QString creditsText(const QString& heading, const std::vector<Credit>& credits) {
    QString text = heading + "\n";
    for (const Credit& c : credits) {
        text += whatText(c) + " (" + c.licence + ")\n";
        if (!c.attribution.isEmpty()) text += c.attribution + "\n";
    }
    return text;
}

}  // namespace

AboutView::AboutView(UserDefaults& defaults, NotificationCenter& notifications, QWidget* host)
    : Overlay(host), defaults_(defaults), notifications_(notifications) {
    setObjectName("aboutView");
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 24, 16, 24);
    auto* panel = new QWidget(this);
    panel->setObjectName("aboutPanel");
    // A maximum, not a fixed width: in a view narrower than 472 (440 plus a margin of 16 on both
    // sides) the panel can shrink, and in a wider one the layout centres it.
    panel->setMaximumWidth(kPanelWidth);
    panel->setStyleSheet(
        "#aboutPanel{background:#1F2124;border:1px solid #434A54;border-radius:8px;}"
        "QLabel{color:white;}");
    outer->addWidget(panel);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(10);
    const QString name = QStringLiteral("Tessary");
    auto* title = new QLabel(name, panel);
    title->setFont(appFont("OpenSans-Bold", 22));
    column->addWidget(title);
    const QString version = tr("Version %1").arg(QCoreApplication::applicationVersion());
    auto* versionLabel = new QLabel(version, panel);
    versionLabel->setFont(appFont("OpenSans-Regular", 13));
    column->addWidget(versionLabel);

    // The card look, first: the one control here, in reach without scrolling.
    auto* lookRow = new QHBoxLayout;
    auto* lookLabel = new QLabel(tr("High-contrast cards"), panel);
    lookLabel->setFont(appFont("OpenSans-Semibold", 15));
    highContrastSwitch_ = new Switch(panel);
    highContrastSwitch_->setObjectName("highContrastSwitch");
    highContrastSwitch_->setAccessibleName(tr("High-contrast cards"));
    // Set before toggled is connected below, so loading the stored value cannot reach
    // setHighContrast() and be written and announced as a change.
    highContrastSwitch_->setChecked(defaults_.boolForKey(LookKey::highContrast));
    lookLabel->setBuddy(highContrastSwitch_);
    lookRow->addWidget(lookLabel, 1);
    lookRow->addWidget(highContrastSwitch_);
    column->addLayout(lookRow);
    connect(highContrastSwitch_, &Switch::toggled, this, &AboutView::setHighContrast);

    const QString wordsHeading = tr("The words");
    const QString librariesHeading = tr("Libraries and fonts");
    auto* credits = new QLabel(panel);
    credits->setObjectName("aboutCredits");
    credits->setTextFormat(Qt::RichText);
    credits->setWordWrap(true);
    credits->setFont(appFont("OpenSans-Regular", 12));
    credits->setText(creditsHtml(wordsHeading, catalogueCredits()) + creditsHtml(librariesHeading, libraryCredits()));
    credits->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName("aboutScroll");
    scroll->setWidget(credits);
    // The label follows the viewport's width and wraps to it. This matters because the horizontal
    // bar is off, so text running past the edge could not be reached.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The longer selector reaches the scrolled label itself, so the panel's dark colour shows
    // behind the text.
    scroll->setStyleSheet("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}" + darkStyle::scrollBar());
    // Only the credits have a stretch factor, so they take the spare height and scroll, while the
    // switch and Close keep their places.
    column->addWidget(scroll, 1);

    closeButton_ = new QPushButton(tr("Close"), panel);
    closeButton_->setObjectName("aboutClose");
    closeButton_->setCursor(Qt::PointingHandCursor);
    closeButton_->setStyleSheet(
        "QPushButton{color:white;background:transparent;border:1px solid white;"
        "border-radius:3px;padding:6px 18px;}"
        "QPushButton:focus{border:2px solid #4FC1E9;}"
        "QPushButton:pressed{background:rgba(255,255,255,40);}");
    column->addWidget(closeButton_, 0, Qt::AlignRight);
    connect(closeButton_, &QPushButton::clicked, this, [this] { dismissOverlay(); });

    // Taken once, from the same strings as the labels. The switch's caption and the Close button
    // are not part of it.
    text_ = name + "\n" + version + "\n" + creditsText(wordsHeading, catalogueCredits()) +
            creditsText(librariesHeading, libraryCredits());
}

// Gives null without a host. A second call for the same host only raises the view it finds and
// leaves the focus where it was.
AboutView* AboutView::present(UserDefaults& defaults, NotificationCenter& notifications, QWidget* host) {
    if (!host) return nullptr;
    if (auto* shown = Overlay::shown<AboutView>(host)) {
        shown->raise();
        return shown;
    }
    auto* view = new AboutView(defaults, notifications, host);
    view->presentOverlay();
    // With the focus on a child of the view, a key the child ignores travels up to
    // keyPressEvent(), so Escape works from the start.
    view->closeButton_->setFocus(Qt::OtherFocusReason);
    return view;
}

QString AboutView::text() const {
    return text_;
}

// Stored first, announced second: a listener that reads the preference when notified must find the
// new value.
void AboutView::setHighContrast(bool on) {
    defaults_.setBool(LookKey::highContrast, on);
    notifications_.post(AppKey::didChangeLook);
}

// Returning without the base call leaves the event accepted, so Escape goes no further than this
// view.
void AboutView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismissOverlay();
        return;
    }
    Overlay::keyPressEvent(event);
}

void AboutView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Alpha 160 of 255 is about 63 percent black, so the window stays visible, darkened, around
    // the panel.
    painter.fillRect(rect(), QColor(0, 0, 0, 160));
}

}  // namespace tessary
