#include "RememberViewController.h"

#include <QJsonArray>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QShowEvent>
#include <QVariantAnimation>

#include <algorithm>

#include "AdBanner.h"
#include "AlertController.h"
#include "AnchorLayout.h"
#include "Console.h"
#include "ElidedLabel.h"
#include "HexColor.h"
#include "Icons.h"
#include "PreferenceKeys.h"
#include "SafeArea.h"
#include "SpringCurve.h"
#include "TapRecognizer.h"
#include "AccessibleControl.h"
#include "WordTableView.h"
#include "WordTableViewCell.h"

namespace tessary {

namespace {

// A bar icon: an image that takes the clicks made on it, wherever the bar puts it.
class BarIconView final : public QLabel {
public:
    explicit BarIconView(QWidget* parent) : QLabel(parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

QLabel* makeBarIcon(const QString& name, const QString& image, const QString& spoken, QWidget* owner) {
    auto* view = new BarIconView(owner);
    view->setObjectName(name);
    makeAccessibleControl(view, spoken);
    view->setToolTip(spoken);
    const QSize size(24, 24);  // the size of the images
    view->setPixmap(iconPixmap(image, size, owner->devicePixelRatioF()));
    view->setFixedSize(size);
    view->setCursor(Qt::PointingHandCursor);
    view->hide();  // shown by the bar that takes it in
    return view;
}

// What the rows need of a word: everything but the recordings, phonetics and example.
Word rowWord(Word word) {
    word.suk.reset();
    word.sus.reset();
    word.puk.reset();
    word.pus.reset();
    word.eg.reset();
    return word;
}

std::vector<int> toRows(const std::vector<std::size_t>& indexes) {
    return {indexes.begin(), indexes.end()};
}

}  // namespace

RememberViewController::RememberViewController(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName("RememberViewController");
    if (services_.openStore) {
        store_ = services_.openStore();
        wordsHandle_ = services_.openStore();
    }
    if (wordsHandle_) words_ = &wordsHandle_->all();
}

RememberViewController::~RememberViewController() {
    if (entrance_) entrance_->stop();
    token_.cancel();  // no report may reach a half-destroyed screen
}

void RememberViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    loadViewIfNeeded();
}

void RememberViewController::loadViewIfNeeded() {
    if (loaded_) return;
    loaded_ = true;
    readLanguage();
    buildViews();
    buildBanner();
    observe();
    bindIcons();
}

NavigationItem& RememberViewController::navigationItem() {
    if (navigationItem_.title.isEmpty()) {
        navigationItem_.title = "Remember";
        navigationItem_.leftItem = menuView();
        navigationItem_.rightItem = deleteView();
    }
    return navigationItem_;
}

WordTableView* RememberViewController::tableView() {
    if (!tableView_) {
        tableView_ = new WordTableView(this);
        tableView_->setObjectName("tableView");
    }
    return tableView_;
}

QLabel* RememberViewController::menuView() {
    if (!menuView_) menuView_ = makeBarIcon("menuView", "menu-options", "Menu", this);
    return menuView_;
}

QLabel* RememberViewController::deleteView() {
    if (!deleteView_) deleteView_ = makeBarIcon("deleteView", "ic_delete", "Delete all", this);
    return deleteView_;
}

void RememberViewController::readLanguage() {
    if (auto code = services_.defaults.stringValue(PrefKey::language)) {
        language_ = std::move(*code);
        tableView()->reloadData();
    }
}

void RememberViewController::buildViews() {
    QPalette p = palette();
    p.setColor(QPalette::Window, colorFromHex(u"1F2124"));
    setPalette(p);
    setAutoFillBackground(true);

    if (services_.installMenuPan) services_.installMenuPan(this);
    navigationItem();

    WordTableView* table = tableView();
    AnchorLayout::of(this)->makeConstraints(table, [&](ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.right().equalToSuperview();
        equalToSafeAreaTop(this, make.top());
        equalToSafeAreaBottom(this, make.bottom());
    });
    table->setDataSource({
        .numberOfRows = [this] { return static_cast<int>(rows_.size()); },
        .configureCell = [this](WordTableViewCell& cell, int row) { configureCell(cell, row); },
        .commitDelete = [this](int row) { deleteRow(row); },
    });
    table->setBackgroundColor(colorFromHex(u"1F2124"));
    table->setBottomInset(kBannerInset);
    table->show();
}

void RememberViewController::buildBanner() {
    banner_ = new AdBannerView(this);
    banner_->setObjectName("banner");
    banner_->setAdUnitID(services_.adUnitID);
    banner_->setRootViewController(this);
    AnchorLayout::of(this)->makeConstraints(banner_, [&](ConstraintMaker& make) {
        equalToSafeAreaBottom(this, make.bottom());
        make.centerX().equalToSuperview();
    });
    banner_->raise();  // above the table
    banner_->show();
    banner_->load();
}

void RememberViewController::observe() {
    QPointer<RememberViewController> weakSelf(this);
    disposeBag_.add(services_.notifications.addObserver(AppKey::didUpdateSetting, [weakSelf] {
        if (weakSelf) weakSelf->readLanguage();
    }));
    if (words_) token_ = wordsHandle_->observe([this](const StoreChange& change) { handle(change); });
}

void RememberViewController::bindIcons() {
    QPointer<RememberViewController> weakSelf(this);
    connect(new TapRecognizer(menuView()), &TapRecognizer::recognized, this, [weakSelf] {
        if (weakSelf && weakSelf->services_.toggleMenu) weakSelf->services_.toggleMenu();
    });
    connect(new TapRecognizer(deleteView()), &TapRecognizer::recognized, this, [weakSelf] {
        if (weakSelf) weakSelf->showDeleteAllAlert();
    });
}

void RememberViewController::configureCell(WordTableViewCell& cell, int row) const {
    const Word* word = row >= 0 && row < static_cast<int>(rows_.size()) ? &rows_[row] : nullptr;
    cell.configure(word, language_);
}

void RememberViewController::reloadFromWords() {
    rows_.clear();
    if (words_) {
        const std::size_t n = words_->count();
        rows_.reserve(n);
        for (std::size_t i = 0; i < n; ++i) rows_.push_back(rowWord(words_->at(i)));
    }
    tableView()->reloadData();
}

void RememberViewController::handle(const StoreChange& change) {
    switch (change.kind) {
    case StoreChange::Kind::initial:
        reloadFromWords();
        runEntranceAnimation();
        return;
    case StoreChange::Kind::error:
        Console::print("failed to fetch remembered words from " + QString::fromStdString(change.error));
        return;
    case StoreChange::Kind::update:
        break;
    }
    if (!words_) return;
    auto deletions = change.deletions;
    std::sort(deletions.rbegin(), deletions.rend());
    deletions.erase(std::unique(deletions.begin(), deletions.end()), deletions.end());
    auto insertions = change.insertions;
    std::sort(insertions.begin(), insertions.end());
    insertions.erase(std::unique(insertions.begin(), insertions.end()), insertions.end());

    bool inStep = true;
    for (auto index : deletions) {
        if (index >= rows_.size()) {
            inStep = false;
            continue;
        }
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    for (auto index : insertions) {
        if (index > rows_.size() || index >= words_->count()) {
            inStep = false;
            continue;
        }
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), rowWord(words_->at(index)));
    }
    // A report that does not fit the rows shown would leave them wrong for good: take the
    // list afresh instead.
    if (!inStep || rows_.size() != words_->count()) {
        reloadFromWords();
        return;
    }
    tableView()->performBatchUpdates(toRows(deletions), toRows(insertions));
}

void RememberViewController::runEntranceAnimation() {
    if (entrance_) entrance_->stop();
    WordTableView* table = tableView();
    for (int row = 0; row < table->numberOfRows(); ++row) table->setTranslation(table->cellForRow(row), 0);

    const qreal height = table->height();
    auto* group = new QParallelAnimationGroup(this);
    const auto cells = table->visibleCells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        QPointer<WordTableViewCell> cell(cells[i]);
        table->setTranslation(cell, height);
        auto* rise = new QVariantAnimation;
        rise->setStartValue(height);
        rise->setEndValue(0.0);
        rise->setDuration(kEntranceMs);
        rise->setEasingCurve(springCurve());
        QPointer<WordTableView> weakTable(table);
        connect(rise, &QVariantAnimation::valueChanged, this, [weakTable, cell](const QVariant& v) {
            if (weakTable && cell) weakTable->setTranslation(cell, v.toReal());
        });
        auto* sequence = new QSequentialAnimationGroup;
        sequence->addPause(kEntranceStepMs * static_cast<int>(i));
        sequence->addAnimation(rise);
        group->addAnimation(sequence);
    }
    // At the end every row stands exactly in its place.
    QPointer<WordTableView> weakTable(table);
    connect(group, &QAbstractAnimation::finished, this, [weakTable] {
        if (!weakTable) return;
        for (int row = 0; row < weakTable->numberOfRows(); ++row)
            weakTable->setTranslation(weakTable->cellForRow(row), 0);
    });
    entrance_ = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

bool RememberViewController::deleteRow(int row) {
    if (!tableView_ || row < 0 || row >= tableView_->numberOfRows() || row >= static_cast<int>(rows_.size()))
        return false;
    // The word of the row as shown; the row itself goes when the store reports the delete.
    if (words_ && store_) store_->remove(rows_[row]);
    return true;
}

void RememberViewController::showDeleteAllAlert() {
    auto* alert = new AlertController("Delete remember list 😢", "Do you want to delete all?",
                                      AlertController::Style::alert, this);
    QPointer<RememberViewController> weakSelf(this);
    alert->addAction("OK", AlertController::ActionStyle::normal, [weakSelf] {
        if (weakSelf && weakSelf->words_ && weakSelf->store_) weakSelf->store_->removeAll();
    });
    alert->addAction("Cancel", AlertController::ActionStyle::cancel);
    alert->present();
}

QJsonObject RememberViewController::rememberState() const {
    QJsonArray rows;
    if (tableView_) {
        for (int row = 0; row < tableView_->numberOfRows(); ++row) {
            auto* cell = tableView_->cellForRow(row);
            rows.append(QJsonObject{{"name", cell->nameLabel()->text()}, {"meaning", cell->meanLabel()->text()}});
        }
    }
    return QJsonObject{{"loaded", loaded_}, {"rows", rows}};
}

}  // namespace tessary
