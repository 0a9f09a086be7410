/*
 * Puts a review button and a shortcut on the remember screen, keeps the button's count current and
 * opens the review over that screen. refreshCount() does the counting: it runs when the screen is
 * shown, when the saved words change while it is visible, when the store has finished preparing,
 * and when a review closes. Counts come from a short-lived ReviewSession on the shared store, so
 * nothing is cached but the button's text. screen_ tracks the open review and keeps a second one
 * from opening over it.
 */
#include "Controllers/Review/ReviewLauncher.h"

#include <QEvent>
#include <QShortcut>

#include "Controllers/Review/ProgressViewController.h"
#include "Utilities/Extentions/AnchorLayout.h"
#include "Utilities/Extentions/Lazy.h"
#include "Utilities/Extentions/SafeArea.h"
#include "core/ReviewPreferences.h"

namespace tessary {

ReviewLauncher::ReviewLauncher(QWidget* rememberScreen, Services services)
    : QObject(rememberScreen), remember_(rememberScreen), services_(std::move(services)) {
    reviewButton_ = named(new QPushButton(rememberScreen), "reviewButton");
    reviewButton_->setCursor(Qt::PointingHandCursor);
    // Tab reaches it, but the screen's keys go to the list first.
    reviewButton_->setFocusPolicy(Qt::TabFocus);
    reviewButton_->setStyleSheet(
        "QPushButton{color:white;background:#4A90E2;border:none;border-radius:18px;padding:8px 16px;"
        "font-weight:bold;}"
        "QPushButton:pressed{background:#3A78C0;}"
        "QPushButton:focus{border:2px solid white;}");
    reviewButton_->setToolTip(tr("Review the saved words (Ctrl+R)"));
    AnchorLayout::of(rememberScreen)->makeConstraints(reviewButton_, [&](ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-16);
        // The offset is negative to move up: 50 for the banner and 12 of gap put the button's
        // bottom edge 62 pixels above the safe area's bottom.
        equalToSafeAreaBottom(rememberScreen, make.bottom()).offset(-kBannerHeight - 12);
    });
    connect(reviewButton_, &QPushButton::clicked, this, &ReviewLauncher::open);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), rememberScreen);
    // The shortcut fires while the focus is on the screen or on a widget inside it, not elsewhere
    // in the window.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &ReviewLauncher::open);
    rememberScreen->installEventFilter(this);
    if (services_.words) {
        QPointer<ReviewLauncher> weakSelf(this);
        token_ = services_.words->observe([weakSelf](const StoreChange&) {
            // A change made while the screen is hidden is skipped, as the next Show event counts
            // again anyway.
            if (weakSelf && weakSelf->remember_ && weakSelf->remember_->isVisible()) weakSelf->refreshCount();
        });
    }
    // The label has no number until the first count, which waits for the screen to be shown.
    reviewButton_->setText(tr("Review"));
    reviewButton_->raise();
    reviewButton_->show();
}

ReviewLauncher::~ReviewLauncher() {
    token_.cancel();
}

// Watches the screen without consuming its events: the base class's answer is returned, so the
// screen still handles them.
bool ReviewLauncher::eventFilter(QObject* watched, QEvent* event) {
    if (watched != remember_) return QObject::eventFilter(watched, event);
    // Counted when the list is shown, not at launch: the list's file is opened then anyway.
    if (event->type() == QEvent::Show) {
        if (services_.words) services_.words->reopen();
        refreshCount();
    }
    // The screen makes its list when first shown: the button stays above it.
    if (event->type() == QEvent::ChildAdded) reviewButton_->raise();
    return QObject::eventFilter(watched, event);
}

// The daily limit is read from the preferences on each call, so a limit changed in the review's
// options applies to the next count.
std::size_t ReviewLauncher::dueToday() {
    ReviewSession session({*services_.store, services_.now, services_.startOfDay}, {},
                          ReviewPreferences::read(services_.defaults).newPerDay);
    session.refreshCounts();  // the count alone: the card's word, which may be large, is not read
    return session.dueCount() + session.freshCount();
}

void ReviewLauncher::refreshCount() {
    // Drops an earlier wait first, so repeated calls while the store is preparing leave one
    // pending callback, not several.
    prepared_.cancel();
    if (services_.store->preparing()) {
        // A list saved before reviews is getting its cards: counted once the store says it has them.
        prepared_ = services_.store->observePrepared([this] { refreshCount(); });
        return;
    }
    const std::size_t due = dueToday();
    reviewButton_->setText(due == 0 ? tr("Review (none due)") : tr("Review (%1 due)").arg(due));
    reviewButton_->setAccessibleName(reviewButton_->text());
    // The text changes width with the count, so the button is resized to fit it.
    reviewButton_->adjustSize();
    reviewButton_->raise();
}

void ReviewLauncher::open() {
    // A review that is already closing does not block a new one, because screen() gives null for
    // it.
    if (screen() || !remember_ || !remember_->isVisible()) return;
    QPointer<ReviewLauncher> weakSelf(this);
    screen_ = new ReviewViewController(
        ReviewViewController::Services{
            .defaults = services_.defaults,
            .store = services_.store,
            .scheduler = services_.scheduler,
            .now = services_.now,
            .startOfDay = services_.startOfDay,
            .audio = services_.audio,
            .closed =
                [weakSelf] {
                    // The launcher may be gone by the time the review closes, hence the weak
                    // pointer. Otherwise the ratings just made are counted and the keyboard
                    // returns to the button that opened the review.
                    if (!weakSelf) return;
                    weakSelf->refreshCount();
                    weakSelf->reviewButton_->setFocus(Qt::OtherFocusReason);
                },
            .reminderChanged = services_.reminderChanged,
        },
        remember_);
    screen_->present();
}

// An open review answers for itself; otherwise a temporary session supplies the counts, with due
// and new words kept apart where dueToday() adds them up.
QJsonObject ReviewLauncher::reviewState() {
    if (screen()) return screen()->reviewState();
    ReviewSession session({*services_.store, services_.now, services_.startOfDay}, {},
                          ReviewPreferences::read(services_.defaults).newPerDay);
    session.refresh();
    return QJsonObject{{"open", false},
                       {"due", qint64(session.dueCount())},
                       {"new", qint64(session.freshCount())},
                       {"button", reviewButton_->text()}};
}

// The progress view is reached through the open review, so the result is empty when either of them
// is closed or closing.
std::optional<QJsonObject> ReviewLauncher::progressState() const {
    if (auto* review = screen())
        if (auto* progress = review->progressScreen()) return progress->progressState();
    return std::nullopt;
}

}  // namespace tessary
