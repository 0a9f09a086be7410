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

namespace tessary {

ListFilterBar::ListFilterBar(QWidget* screen) : QWidget(screen) {
    setObjectName("listFilterBar");
    setFixedHeight(kHeight);

    button_ = new QPushButton(tr("Filter"), this);
    button_->setObjectName("filterButton");
    button_->setFont(appFont("OpenSans-Semibold", 13));
    button_->setToolTip(tr("Filter the list (Ctrl+L)"));
    button_->setAccessibleName(tr("Filter the list"));
    button_->setCursor(Qt::PointingHandCursor);
    button_->setFocusPolicy(Qt::StrongFocus);
    button_->setStyleSheet(
        "QPushButton{color:white;background:transparent;border:1px solid #5A5D63;border-radius:4px;padding:3px 10px;}"
        "QPushButton:focus{border:2px solid #4A90E2;}");

    field_ = new QLineEdit(this);
    field_->setObjectName("filterField");
    field_->setPlaceholderText(tr("Spelling or meaning"));
    field_->setAccessibleName(tr("Filter the list"));
    field_->setClearButtonEnabled(true);
    field_->setFont(appFont("OpenSans-Regular", 13));
    field_->setStyleSheet(darkStyle::field());
    field_->installEventFilter(this);

    count_ = new QLabel(this);
    count_->setObjectName("countLabel");
    count_->setFont(appFont("OpenSans-Regular", 12));
    count_->setStyleSheet("color:#AAB2BD;");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 2, 10, 2);
    row->addWidget(button_);
    row->addWidget(field_, 1);
    row->addStretch();
    row->addWidget(count_);

    hide();  // until asked for
    connect(button_, &QPushButton::clicked, this, [this] { isOpen() ? close() : open(); });
    connect(field_, &QLineEdit::textChanged, this, &ListFilterBar::textChanged);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), screen);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);  // only while the remember screen has the keys
    connect(shortcut, &QShortcut::activated, this, &ListFilterBar::open);
}

bool ListFilterBar::isOpen() const {
    return !isHidden();
}

void ListFilterBar::placeControls(QBoxLayout* row, int index) {
    row->insertWidget(index, button_);
    row->insertStretch(index + 1);
    row->insertWidget(index + 2, count_);
}

void ListFilterBar::open() {
    show();
    button_->setText(tr("Done"));
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
    emit opened();
}

void ListFilterBar::close() {
    field_->clear();
    field_->hide();
    hide();
    button_->setText(tr("Filter"));
    emit closed();
}

QString ListFilterBar::text() const {
    return field_->text();
}

void ListFilterBar::setCount(const QString& text) {
    count_->setText(text);
}

bool ListFilterBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tessary
