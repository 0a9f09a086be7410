/*
 * Shows a panel of preferences and writes each change straight to the defaults. The first show
 * event, or a direct call, runs the load once: the views are built and constrained, stored values
 * are put into the controls, and then the controls are connected. That order matters, because
 * connecting also writes the switches' current positions back to the defaults. The accessors
 * create a view on demand, parent included, while the raw pointers are read where a view must not
 * be created as a side effect. Separator lines are recomputed when the flash-card group is
 * resized.
 */
#include "Controllers/Setting/SettingViewController.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QShowEvent>

#include "platform/ui/AlertController.h"
#include "Utilities/Extentions/AnchorLayout.h"
#include "platform/ui/AppFonts.h"
#include "Controllers/Setting/GroupView.h"
#include "platform/ui/Icons.h"
#include "Utilities/Extentions/Lazy.h"
#include "core/PreferenceKeys.h"
#include "Utilities/Extentions/SafeArea.h"
#include "Utilities/Extentions/SharedColors.h"
#include "Controllers/Setting/Switch.h"
#include "platform/ui/TapRecognizer.h"
#include "platform/ui/AccessibleControl.h"

namespace tessary {

namespace {

// These texts are also the state of the voice row: toggleVoice() compares the label with them, so
// the label must hold exactly one of the two.
const QString kUSVoice = QStringLiteral("🇺🇸 US");
const QString kUKVoice = QStringLiteral("🇬🇧 UK");
// The boundaries between the four rows, at 1, 2 and 3 times kRowHeight (44). They are written out
// here, so a new row height or row count has to be carried over by hand.
constexpr qreal kSeparatorTops[] = {44, 88, 132};

// Changes one role in a copy of the palette, so the widget keeps its other colours.
void setTextColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

// A row's title: the platform's default text colour on the white group.
QLabel* rowLabel(const QString& text, QWidget* group) {
    auto* label = new QLabel(text, group);
    label->setFont(appFont("OpenSans-Regular", 17));
    setTextColor(label, Qt::black);
    return label;
}

// A value that reacts to taps: right-aligned, in the settings colour, in the label's own font.
void styleValueLabel(QLabel* label) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(systemFont(17));
    setTextColor(label, colors::deepTeal());
    label->setCursor(Qt::PointingHandCursor);
}

}  // namespace

// Builds no views; that waits for loadViewIfNeeded(). The defaults and the notification centre are
// held by reference and must outlive the screen.
SettingViewController::SettingViewController(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName("SettingViewController");
}

SettingViewController::~SettingViewController() = default;

// Runs at every show, not just the first; the loaded_ flag makes the later calls harmless.
void SettingViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    loadViewIfNeeded();
}

// Views, each made on first use.

QLabel* SettingViewController::timeSwitch() {
    // A plain label despite its name; bindControls() makes it react to taps. Asking for it also
    // creates the group, which is its parent.
    return lazy(timeSwitch_, [this] { return named(new QLabel(flashCardContainer()), "timeSwitch"); });
}

Switch* SettingViewController::nameSwitch() {
    return lazy(nameSwitch_, [this] { return named(new Switch(flashCardContainer()), "nameSwitch"); });
}

Switch* SettingViewController::pronSwitch() {
    return lazy(pronSwitch_, [this] { return named(new Switch(flashCardContainer()), "pronSwitch"); });
}

Switch* SettingViewController::meanSwitch() {
    return lazy(meanSwitch_, [this] { return named(new Switch(flashCardContainer()), "meanSwitch"); });
}

QLabel* SettingViewController::voiceSwitch() {
    return lazy(voiceSwitch_, [this] { return named(new QLabel(voiceContainer()), "voiceSwitch"); });
}

QWidget* SettingViewController::menuButton() {
    return lazy(menuButton_, [this] { return named(new QWidget(this), "menuButton"); });
}

GroupView* SettingViewController::flashCardContainer() {
    return lazy(flashCardContainer_, [this] { return named(new GroupView(this), "flashCardContainer"); });
}

GroupView* SettingViewController::voiceContainer() {
    return lazy(voiceContainer_, [this] { return named(new GroupView(this), "voiceContainer"); });
}

// The load sequence.

void SettingViewController::loadViewIfNeeded() {
    if (loaded_) return;
    // Set before the work starts, so a call that arrives during the build returns at once instead
    // of adding everything twice.
    loaded_ = true;
    // Optional, as is toggleMenu: calling an empty std::function would throw.
    if (services_.installMenuPan) services_.installMenuPan(this);
    // Without this a child widget does not paint its Window colour, and the parent would show
    // through.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colors::darkBackground());
    setPalette(p);
    buildMenuButton();
    buildFlashCardGroup();
    buildVoiceGroup();
    // Must come before bindControls(), which stores whatever the switches show; the other way
    // round, saved settings would be overwritten with "off".
    loadStoredValues();
    bindControls();
}

void SettingViewController::buildMenuButton() {
    QWidget* button = menuButton();
    button->setCursor(Qt::PointingHandCursor);
    auto* icon = new QLabel(button);
    icon->setObjectName("menuIcon");
    // Rendered for the screen's pixel ratio, so 24 by 24 logical pixels stay sharp on a dense
    // display.
    icon->setPixmap(iconPixmap("menu-options", QSize(24, 24), devicePixelRatioF()));
    icon->setScaledContents(true);  // the square artwork fills its square: aspect kept
    AnchorLayout::of(button)->makeConstraints(icon, [&](ConstraintMaker& make) {
        make.width().equalTo(24);
        make.height().equalTo(24);
        make.left().equalToSuperview().offset(16);
        make.top().equalToSuperview().offset(16);
    });
    AnchorLayout::of(this)->makeConstraints(button, [&](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(8);
        equalToSafeAreaTop(this, make.top());
        make.width().equalTo(56);  // the icon with 16 all round
        make.height().equalTo(56);
    });
}

void SettingViewController::buildFlashCardGroup() {
    GroupView* group = flashCardContainer();
    AnchorLayout::of(this)->makeConstraints(group, [&](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(10);
        make.right().equalToSuperview().offset(-10);
        // The menu button ends 56 below the safe area's top, so this leaves a gap of 24 under it.
        // The height is 4 × 44 = 176.
        equalToSafeAreaTop(this, make.top()).offset(80);
        make.height().equalTo(4 * kRowHeight);
    });
    group->installEventFilter(this);  // its resizes redraw the separators

    struct Row {
        QString title;
        QWidget* control;
    };
    // Listed from top to bottom: the index sets the row's position.
    const Row rows[] = {
        {tr("Hide name"), nameSwitch()},
        {tr("Hide pronunciation"), pronSwitch()},
        {tr("Hide mean"), meanSwitch()},
        {tr("Lazy time"), timeSwitch()},
    };
    auto* layout = AnchorLayout::of(group);
    for (int i = 0; i < 4; ++i) {
        // Gives 22, 66, 110 and 154, midway between the separators. The halving is an integer
        // division, exact while kRowHeight is even.
        const qreal centre = kRowHeight / 2 + i * kRowHeight;
        auto* label = rowLabel(rows[i].title, group);
        layout->makeConstraints(label, [&](ConstraintMaker& make) {
            make.left().equalToSuperview().offset(8);
            make.centerY().equalTo(anchor(group, Attribute::top)).offset(centre);
        });
        layout->makeConstraints(rows[i].control, [&](ConstraintMaker& make) {
            make.right().equalToSuperview().offset(-8);
            make.centerY().equalTo(anchor(group, Attribute::top)).offset(centre);
            // The switches keep their natural size. The time label gets a fixed box as high as the
            // row, which makes the whole height tappable and keeps its frame still when the text
            // changes.
            if (rows[i].control == timeSwitch()) {
                make.width().equalTo(50);
                make.height().equalTo(kRowHeight);
            }
        });
    }
    styleValueLabel(timeSwitch());
}

void SettingViewController::buildVoiceGroup() {
    GroupView* group = voiceContainer();
    AnchorLayout::of(this)->makeConstraints(group, [&](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(10);
        make.right().equalToSuperview().offset(-10);
        // Follows the flash-card group, so its top lies at 80 + 176 + 10 = 266 below the safe
        // area's top.
        make.top().equalTo(anchor(flashCardContainer(), Attribute::bottom)).offset(10);
        make.height().equalTo(kRowHeight);
    });
    auto* layout = AnchorLayout::of(group);
    auto* label = rowLabel(tr("Voice"), group);
    layout->makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(8);
        make.centerY().equalTo(anchor(group, Attribute::top)).offset(kRowHeight / 2);
    });
    styleValueLabel(voiceSwitch());
    layout->makeConstraints(voiceSwitch(), [&](ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-8);
        make.centerY().equalTo(anchor(group, Attribute::top)).offset(kRowHeight / 2);
        make.height().equalTo(kRowHeight);  // the width follows the text
    });
}

// Fills the controls from the defaults while nothing is connected yet, so setChecked() here
// triggers no write. A switch with no stored value stays off.
void SettingViewController::loadStoredValues() {
    UserDefaults& defaults = services_.defaults;
    const std::pair<std::string_view, Switch*> switches[] = {
        {PrefKey::nameHide, nameSwitch()}, {PrefKey::pronHide, pronSwitch()}, {PrefKey::meanHide, meanSwitch()}};
    for (const auto& [key, control] : switches)
        if (const auto on = defaults.boolValue(key)) control->setChecked(*on);

    // A stored number is shown as it is, even one the sheet does not offer: 5 would read "5s".
    // With none stored, 2 is both shown and saved, so the label and the defaults agree.
    if (const auto seconds = defaults.integerValue(PrefKey::hideTime)) {
        setTimeText(*seconds);
    } else {
        setTimeText(2);
        defaults.setInteger(PrefKey::hideTime, 2);
    }

    if (const auto voice = defaults.stringValue(PrefKey::pronVoice)) {
        // Any stored value other than "US" shows as UK, and the stored string is left untouched
        // until the next tap.
        voiceSwitch()->setText(*voice == "US" ? kUSVoice : kUKVoice);
    } else {
        voiceSwitch()->setText(kUSVoice);
        defaults.setString(PrefKey::pronVoice, "US");
    }
}

void SettingViewController::bindControls() {
    // Each switch stores its value now and at every change.
    const std::pair<std::string_view, Switch*> switches[] = {
        {PrefKey::nameHide, nameSwitch()}, {PrefKey::pronHide, pronSwitch()}, {PrefKey::meanHide, meanSwitch()}};
    for (const auto& [key, control] : switches) {
        // An owned copy, because the lambda below lives on after this loop and its array are gone.
        const std::string name(key);
        // Gives a key that was missing an explicit false.
        services_.defaults.setBool(name, control->isChecked());
        connect(control, &QAbstractButton::toggled, this,
                [this, name](bool on) { services_.defaults.setBool(name, on); });
    }
    // A QLabel has no click signal, so the two value labels and the menu button each get a
    // recognizer. Passing this as the context ends the connection when the screen is destroyed.
    connect(new TapRecognizer(timeSwitch()), &TapRecognizer::recognized, this,
            &SettingViewController::showIntervalSheet);
    connect(new TapRecognizer(voiceSwitch()), &TapRecognizer::recognized, this, &SettingViewController::toggleVoice);
    connect(new TapRecognizer(menuButton()), &TapRecognizer::recognized, this, &SettingViewController::menuTapped);

    // The keyboard goes through the controls in reading order; each has a name and a role.
    makeAccessibleControl(menuButton(), tr("Menu"));
    nameSwitch()->setAccessibleName(tr("Hide name"));
    pronSwitch()->setAccessibleName(tr("Hide pronunciation"));
    meanSwitch()->setAccessibleName(tr("Hide mean"));
    makeAccessibleControl(timeSwitch(), tr("Lazy time"));
    makeAccessibleControl(voiceSwitch(), tr("Voice"));
    QWidget* const order[] = {menuButton(), nameSwitch(), pronSwitch(), meanSwitch(), timeSwitch(), voiceSwitch()};
    // Where a control passes its focus to a proxy, the proxy is the widget to put in the tab
    // chain.
    auto stop = [](QWidget* w) { return w->focusProxy() ? w->focusProxy() : w; };
    // Links neighbours pairwise, five calls for six controls. They have to run front to back,
    // since each call places its second widget right after its first.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(stop(order[i - 1]), stop(order[i]));
}

void SettingViewController::setTimeText(std::int64_t seconds) {
    timeSwitch()->setText(QString::number(seconds) + "s");
}

// Taps.

void SettingViewController::showIntervalSheet() {
    auto* sheet = new AlertController("🙈", tr("Choose an option!"), AlertController::Style::actionSheet, this);
    sheet->addAction(QCoreApplication::translate("Alerts", "Cancel"), AlertController::ActionStyle::cancel);
    // A choice may arrive after the screen is gone; the QPointer is null by then and the action
    // does nothing.
    QPointer<SettingViewController> weakSelf(this);
    for (const std::int64_t n : times_) {
        // The sheet lists bare numbers, while the row adds the "s". Each action holds its own copy
        // of n; Cancel has no handler, so it leaves the value alone.
        sheet->addAction(QString::number(n), AlertController::ActionStyle::normal, [weakSelf, n] {
            if (!weakSelf) return;
            weakSelf->services_.defaults.setInteger(PrefKey::hideTime, n);
            weakSelf->setTimeText(n);
        });
    }
    sheet->present();
}

void SettingViewController::toggleVoice() {
    // Decides by the text shown, not by the stored value, then updates both so they stay in step.
    if (voiceSwitch()->text() == kUSVoice) {
        services_.defaults.setString(PrefKey::pronVoice, "UK");
        voiceSwitch()->setText(kUKVoice);
    } else {
        services_.defaults.setString(PrefKey::pronVoice, "US");
        voiceSwitch()->setText(kUSVoice);
    }
}

void SettingViewController::menuTapped() {
    if (services_.toggleMenu) services_.toggleMenu();
    // Posted at every tap, whether or not a menu exists or a setting was changed.
    services_.notifications.post(AppKey::didUpdateSetting);
}

// Layout.

bool SettingViewController::eventFilter(QObject* watched, QEvent* event) {
    // Compares with the raw pointer so that an event never creates the group. The event is passed
    // on, so the group still handles its own resize.
    if (watched == flashCardContainer_ && event->type() == QEvent::Resize) viewDidLayoutSubviews();
    return QWidget::eventFilter(watched, event);
}

void SettingViewController::viewDidLayoutSubviews() {
    // This method is public and may be called before the group exists; there is nothing to draw
    // then.
    if (!flashCardContainer_) return;
    const qreal width = flashCardContainer_->width();
    std::vector<SeparatorLine> lines;
    // Each line spans the full width: a group 380 wide gets (0, 44, 380, 0.5) as its first. The
    // new list replaces the old one, so repeated resizes do not pile lines up.
    for (const qreal top : kSeparatorTops) lines.push_back({QRectF(0, top, width, 0.5), colors::deepTeal()});
    flashCardContainer_->setSeparators(std::move(lines));
}

// State.

namespace {
// A default QJsonValue is JSON null, which tells a switch that does not exist yet from one that is
// off.
QJsonValue checkedOf(const Switch* s) {
    return s ? QJsonValue(s->isChecked()) : QJsonValue();
}
QJsonValue textOf(const QLabel* l) {
    return l ? QJsonValue(l->text()) : QJsonValue();
}
}  // namespace

// Reads the raw pointers, since the accessors would build the views being asked about. The time is
// the label's text, such as "2s", not a number.
QJsonObject SettingViewController::settingsState() const {
    return {
        {"loaded", loaded_},
        {"hideName", checkedOf(nameSwitch_)},
        {"hidePron", checkedOf(pronSwitch_)},
        {"hideMean", checkedOf(meanSwitch_)},
        {"time", textOf(timeSwitch_)},
        {"voice", textOf(voiceSwitch_)},
    };
}

}  // namespace tessary
