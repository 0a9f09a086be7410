/*
 * Builds the filter's button, text field and two labels, and turns clicks, Ctrl+L and Escape into
 * open() and close(). It does no matching itself: an owner can listen to textChanged(), opened()
 * and closed() and hand finished count texts back through setCount(). Whether the bar is open is
 * read from its own hidden state, and the button's checked state is set to agree.
 */
#include "Controllers/Remember/Filter/ListFilterBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "Utilities/Extentions/DarkStyle.h"
#include "platform/ui/AppFonts.h"
#include "platform/ui/Icons.h"

namespace tessary {

ListFilterBar::ListFilterBar(QWidget* screen) : QWidget(screen) {
    setObjectName("listFilterBar");
    setFixedHeight(kHeight);

    // A magnifier rather than a word: the bar above the list is full at the narrowest window.
    button_ = new QPushButton(this);
    button_->setObjectName("filterButton");
    button_->setIcon(QIcon(iconPixmap("search", QSize(16, 16), screen->devicePixelRatioF())));
    button_->setIconSize(QSize(16, 16));
    button_->setFixedSize(30, 30);
    button_->setCheckable(true);
    button_->setToolTip(tr("Filter the list (Ctrl+L)"));
    button_->setAccessibleName(tr("Filter the list"));
    button_->setCursor(Qt::PointingHandCursor);
    button_->setFocusPolicy(Qt::StrongFocus);
    button_->setStyleSheet(
        "QPushButton{background:transparent;border:1px solid #5A5D63;border-radius:4px;}"
        "QPushButton:checked{background:#3A3D42;}"
        "QPushButton:focus{border:2px solid #4A90E2;}");

    field_ = new QLineEdit(this);
    field_->setObjectName("filterField");
    field_->setPlaceholderText(tr("Spelling or meaning"));
    field_->setAccessibleName(tr("Filter the list"));
    field_->setClearButtonEnabled(true);
    field_->setFont(appFont("OpenSans-Regular", 13));
    field_->setStyleSheet(darkStyle::field());
    field_->installEventFilter(this);

    auto label = [this](const char* name) {
        auto* view = new QLabel(this);
        view->setObjectName(name);
        view->setFont(appFont("OpenSans-Regular", 11));
        view->setStyleSheet("color:#AAB2BD;");
        return view;
    };
    count_ = label("countLabel");
    matches_ = label("matchLabel");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 2, 10, 2);
    row->addWidget(button_);
    row->addWidget(field_, 1);
    row->addWidget(matches_);
    row->addWidget(count_);

    hide();  // until asked for
    connect(button_, &QPushButton::clicked, this, [this] { isOpen() ? close() : open(); });
    // Connected before the signal is passed on below, so the label's visibility is settled when
    // outside listeners hear of the text. Blanks alone count as no text.
    connect(field_, &QLineEdit::textChanged, matches_,
            [this](const QString& text) { matches_->setVisible(!text.trimmed().isEmpty()); });
    matches_->hide();
    connect(field_, &QLineEdit::textChanged, this, &ListFilterBar::textChanged);
    // Owned by the screen rather than the bar, since a shortcut on a hidden widget does not fire
    // and the bar starts hidden.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), screen);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);  // only while the remember screen has the keys
    connect(shortcut, &QShortcut::activated, this, &ListFilterBar::open);
}

// Asks for the bar's own hidden flag, so it can count as open while the screen around it is not on
// show.
bool ListFilterBar::isOpen() const {
    return !isHidden();
}

// Inserting into another layout moves the widgets to that layout's parent, so the button and the
// number no longer hide with the bar. With index 3 the button lands at 3, the stretch at 4 and the
// number at 5.
void ListFilterBar::placeControls(QBoxLayout* row, int index) {
    row->insertWidget(index, button_);
    row->insertStretch(index + 1);
    row->insertWidget(index + 2, count_);
}

void ListFilterBar::open() {
    show();
    // Needed for Ctrl+L, which does not toggle the button as a click does. setChecked() emits no
    // clicked(), so this does not loop.
    button_->setChecked(true);
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
    emit opened();
}

void ListFilterBar::close() {
    // Clearing a non-empty field emits textChanged() with an empty text, so listeners hear of that
    // before closed().
    field_->clear();
    field_->hide();
    hide();
    button_->setChecked(false);
    emit closed();
}

QString ListFilterBar::text() const {
    return field_->text();
}

void ListFilterBar::setCount(const QString& total, const QString& matches) {
    count_->setText(total);
    matches_->setText(matches);
}

bool ListFilterBar::eventFilter(QObject* watched, QEvent* event) {
    // Qt first offers the key as a ShortcutOverride, and accepting that makes it arrive as an
    // ordinary KeyPress. Closing waits for the KeyPress, so one press closes once.
    const bool escape = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (watched == field_ && escape) {
        // The field takes Escape before the window's own shortcut for it (which shuts the menu).
        event->accept();
        if (event->type() == QEvent::KeyPress) close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tessary
