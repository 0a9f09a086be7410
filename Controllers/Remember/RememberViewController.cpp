#include "Controllers/Remember/RememberViewController.h"

#include <QJsonArray>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QShowEvent>

#include "platform/ui/AdBanner.h"
#include "platform/ui/AlertController.h"
#include "Utilities/Extentions/AnchorLayout.h"
#include "platform/ui/Console.h"
#include "Utilities/Extentions/HexColor.h"
#include "platform/ui/Icons.h"
#include "Utilities/Extentions/Lazy.h"
#include "core/PreferenceKeys.h"
#include "Utilities/Extentions/SafeArea.h"
#include "Controllers/Remember/Own/FindPanel.h"
#include "Controllers/Remember/Own/OwnWordsBar.h"
#include "Controllers/Remember/Views/SpringCurve.h"
#include "platform/ui/TapRecognizer.h"
#include "Controllers/Remember/Views/WordListModel.h"
#include "platform/ui/AccessibleControl.h"
#include "Controllers/Remember/Views/WordTableView.h"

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
    token_.cancel();  // no report may reach a half-destroyed screen
}

void RememberViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A store that could not be opened before (full disk, locked file) is tried again; once
    // open, its observation starts over with the stored rows.
    for (const auto& handle : {store_, wordsHandle_})
        if (handle) handle->reopen();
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
        navigationItem_.title = tr("Remember");
        navigationItem_.leftItem = menuView();
        navigationItem_.rightItem = deleteView();
    }
    return navigationItem_;
}

WordTableView* RememberViewController::tableView() {
    return lazy(tableView_, [this] {
        auto* table = named(new WordTableView(this), "tableView");
        // No rows until the store's first report.
        model_ = new WordListModel(this);
        model_->setLanguage(language_);
        model_->setList(words_);
        table->setModel(model_);
        return table;
    });
}

QLabel* RememberViewController::menuView() {
    return lazy(menuView_, [this] { return makeBarIcon("menuView", "menu-options", tr("Menu"), this); });
}

QLabel* RememberViewController::deleteView() {
    return lazy(deleteView_, [this] { return makeBarIcon("deleteView", "ic_delete", tr("Delete all"), this); });
}

void RememberViewController::readLanguage() {
    if (auto code = services_.defaults.stringValue(PrefKey::language)) {
        language_ = std::move(*code);
        tableView();
        model_->setLanguage(language_);  // the rows show it at once, without animation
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
    if (services_.ownWords) {
        ownWordsBar_ = new OwnWordsBar(*services_.ownWords, store_, [this] { return language_; }, this);
        AnchorLayout::of(this)->makeConstraints(ownWordsBar_, [&](ConstraintMaker& make) {
            make.left().equalToSuperview();
            make.right().equalToSuperview();
            equalToSafeAreaTop(this, make.top());
        });
    }
    AnchorLayout::of(this)->makeConstraints(table, [&](ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.right().equalToSuperview();
        if (ownWordsBar_)
            make.top().equalTo(anchor(ownWordsBar_, Attribute::bottom));
        else
            equalToSafeAreaTop(this, make.top());
        equalToSafeAreaBottom(this, make.bottom());
    });
    if (ownWordsBar_) {
        // The search covers the list while it is open.
        AnchorLayout::of(this)->makeConstraints(ownWordsBar_->findPanel(), [&](ConstraintMaker& make) {
            make.left().equalTo(table);
            make.right().equalTo(table);
            make.top().equalTo(table);
            make.bottom().equalTo(anchor(table, Attribute::bottom)).offset(-kBannerInset);
        });
    }
    connect(table, &WordTableView::deleteRequested, this, [this](int row) { deleteRow(row); });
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

void RememberViewController::handle(const StoreChange& change) {
    switch (change.kind) {
        case StoreChange::Kind::initial:
            model_->reload();
            runEntranceAnimation();
            return;
        case StoreChange::Kind::error:
            Console::print("failed to fetch remembered words from " + QString::fromStdString(change.error));
            return;
        case StoreChange::Kind::update:
            // One batch, one animation: rows in sight fold away or open, the rest change at once.
            tableView()->performBatchUpdates([&] { model_->apply(change); });
            return;
    }
}

void RememberViewController::runEntranceAnimation() {
    WordTableView* table = tableView();
    table->animateEntrance(table->height(), kEntranceMs, kEntranceStepMs, springCurve());
}

QParallelAnimationGroup* RememberViewController::entranceAnimation() const {
    return tableView_ ? tableView_->entranceAnimation() : nullptr;
}

bool RememberViewController::deleteRow(int row) {
    if (!tableView_ || row < 0 || row >= tableView_->numberOfRows()) return false;
    // The word the row shows, which the live list may no longer hold at that index; the row
    // itself goes when the store reports the delete.
    const auto word = model_->wordAt(row);
    if (!word) return false;
    if (words_ && store_) store_->remove(*word);
    return true;
}

void RememberViewController::showDeleteAllAlert() {
    auto* alert = new AlertController(tr("Delete remember list 😢"), tr("Do you want to delete all?"),
                                      AlertController::Style::alert, this);
    QPointer<RememberViewController> weakSelf(this);
    alert->addAction(QCoreApplication::translate("Alerts", "OK"), AlertController::ActionStyle::normal, [weakSelf] {
        if (weakSelf && weakSelf->words_ && weakSelf->store_) weakSelf->store_->removeAll();
    });
    alert->addAction(QCoreApplication::translate("Alerts", "Cancel"), AlertController::ActionStyle::cancel);
    alert->present();
}

QJsonObject RememberViewController::rememberState() const {
    QJsonArray rows;
    if (model_) {
        for (int row = 0; row < model_->rowCount(); ++row) {
            const WordRow shown = model_->peekRow(row);
            rows.append(QJsonObject{{"name", shown.name}, {"meaning", shown.meaning}});
        }
    }
    QJsonObject state{{"loaded", loaded_}, {"rows", rows}};
    if (ownWordsBar_) state.insert("ownWords", ownWordsBar_->ownWordsState());
    return state;
}

}  // namespace tessary
