/*
 * Runs the screen of saved words: it builds the table, the bars above it and the banner on the
 * first show, then keeps them in step with the store. Reports from the store arrive in handle and
 * change model_; the table shows either model_ or filtered_, which is built on top of it, and
 * updateListInfo works out the counts and the message after a change in either. Deletes are only
 * asked of the store, and the rows follow when it reports back. Observation starts after the views
 * are built, because a report uses the model, the table and the labels.
 */
#include "Controllers/Remember/RememberViewController.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPushButton>
#include <QShowEvent>

#include "platform/ui/AdBanner.h"
#include "platform/ui/AppFonts.h"
#include "platform/ui/AlertController.h"
#include "Utilities/Extentions/AnchorLayout.h"
#include "platform/ui/Console.h"
#include "Utilities/Extentions/HexColor.h"
#include "platform/ui/Icons.h"
#include "Utilities/Extentions/Lazy.h"
#include "core/PreferenceKeys.h"
#include "Utilities/Extentions/SafeArea.h"
#include "Controllers/Remember/Filter/FilteredWordModel.h"
#include "Controllers/Remember/Filter/ListFilterBar.h"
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
    // A mouse event that is ignored goes on to the parent widget; accepting both press and release
    // keeps a click on the icon from reaching what lies behind it.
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
        // Two handles with separate jobs: store_ takes the deletes and is lent to the own-words
        // bar, while wordsHandle_ is observed and supplies the list the model shows.
        store_ = services_.openStore();
        wordsHandle_ = services_.openStore();
    }
    // Points into wordsHandle_, so it is usable only as long as that handle lives; null means
    // there is no list to show or observe.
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
    // Comes after the reopening, so on the first show observe() registers with a handle that has
    // already been tried again.
    loadViewIfNeeded();
}

void RememberViewController::loadViewIfNeeded() {
    if (loaded_) return;
    // Set before the building starts, so a call that comes back in while the views are being made
    // returns at once.
    loaded_ = true;
    readLanguage();
    buildViews();
    buildBanner();
    observe();
    bindIcons();
}

NavigationItem& RememberViewController::navigationItem() {
    // The empty title is the sign that the item has not been filled yet, so the title set here
    // must not be empty, or the item would be filled again on each call.
    if (navigationItem_.title.isEmpty()) {
        navigationItem_.title = tr("Remember");
        navigationItem_.leftItem = menuView();
        navigationItem_.rightItem = deleteView();
    }
    return navigationItem_;
}

WordTableView* RememberViewController::tableView() {
    // The table and model_ are made together on the first call. Code that uses model_ therefore
    // has to run after a call to tableView().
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
    // Runs at loading and again on each settings notification. Without a stored code, language_
    // keeps the value it has.
    if (auto code = services_.defaults.stringValue(PrefKey::language)) {
        language_ = std::move(*code);
        // Called for its effect: on the first run it makes model_, which the next line needs.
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
    // Without these services there is no bar and ownWordsBar_ stays null, which is why the layout
    // and state code checks it each time.
    if (services_.ownWords) {
        // The language is passed as a function, not as a copy, so an import started after a
        // settings change uses the new language.
        ownWordsBar_ = new OwnWordsBar(
            *services_.ownWords, store_, [this] { return language_; }, this);
        AnchorLayout::of(this)->makeConstraints(ownWordsBar_, [&](ConstraintMaker& make) {
            make.left().equalToSuperview();
            make.right().equalToSuperview();
            equalToSafeAreaTop(this, make.top());
        });
    }
    filterBar_ = new ListFilterBar(this);
    AnchorLayout::of(this)->makeConstraints(filterBar_, [&](ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.right().equalToSuperview();
        // The filter's row hangs below the own-words bar, so that bar has to exist by now; without
        // it the row takes its place at the top.
        if (ownWordsBar_)
            make.top().equalTo(anchor(ownWordsBar_, Attribute::bottom));
        else
            equalToSafeAreaTop(this, make.top());
    });
    if (ownWordsBar_) {
        // Puts the filter's controls into the bar's row right after "Find", although the filter
        // bar is a separate widget with its own place below.
        filterBar_->placeControls(ownWordsBar_->row(), OwnWordsBar::kListControlsIndex);
        // Tab along the bar from left to right, then to the filter's field below it; the list
        // keeps its place ahead of them, as the stop the screen's keys go to first.
        QWidget* const order[] = {ownWordsBar_->findButton(), filterBar_->filterButton(), ownWordsBar_->importButton(),
                                  ownWordsBar_->exportButton(), filterBar_->field()};
        // Left alone, Qt's Tab order follows the creation of the widgets, which would put the
        // filter button after "Export". Each call links one pair of neighbours, so five widgets
        // take four calls.
        for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    }
    // Waits until here because placeTable reads both filterBar_ and ownWordsBar_ to find the
    // table's top edge.
    placeTable();
    if (ownWordsBar_) {
        // The search covers the list while it is open.
        AnchorLayout::of(this)->makeConstraints(ownWordsBar_->findPanel(), [&](ConstraintMaker& make) {
            make.left().equalTo(table);
            make.right().equalTo(table);
            make.top().equalTo(table);
            // Ends the panel kBannerInset above the table's bottom, the same strip the table gets
            // as its bottom inset, as the banner sits there.
            make.bottom().equalTo(anchor(table, Attribute::bottom)).offset(-kBannerInset);
        });
    }
    connect(table, &WordTableView::deleteRequested, this, [this](int row) { deleteRow(row); });
    table->setBackgroundColor(colorFromHex(u"1F2124"));
    table->setBottomInset(kBannerInset);
    table->show();
    // Comes last, as it uses the table, its model, the filter bar and the find panel.
    buildFilter();
}

void RememberViewController::buildFilter() {
    WordTableView* table = tableView();
    filtered_ = new FilteredWordModel(*model_, this);
    emptyLabel_ = new QLabel(this);
    emptyLabel_->setObjectName("emptyLabel");
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setWordWrap(true);
    emptyLabel_->setFont(appFont("OpenSans-Regular", 14));
    emptyLabel_->setStyleSheet("color:#AAB2BD;");
    emptyLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);  // drags still reach the screen
    emptyLabel_->hide();
    AnchorLayout::of(this)->makeConstraints(emptyLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(table).offset(20);
        make.right().equalTo(table).offset(-20);
        make.top().equalTo(table).offset(40);
    });
    if (ownWordsBar_) ownWordsBar_->findPanel()->raise();  // the search covers the message too
    connect(filterBar_, &ListFilterBar::textChanged, this, &RememberViewController::filterChanged);
    connect(filterBar_, &ListFilterBar::opened, this, &RememberViewController::placeTable);
    // Closing gives the list the filter row's space back, and then the keys, which would otherwise
    // have no field to go to.
    connect(filterBar_, &ListFilterBar::closed, this, [this] {
        placeTable();
        tableView()->setFocus(Qt::OtherFocusReason);
    });
    connect(filtered_, &FilteredWordModel::searched, this, &RememberViewController::showFilterResults);
    // Both models are watched, since the total comes from model_ and the number shown may come
    // from filtered_. One change can thus call updateListInfo twice, which gives the same result
    // because it works everything out afresh.
    for (QAbstractItemModel* rows :
         {static_cast<QAbstractItemModel*>(model_), static_cast<QAbstractItemModel*>(filtered_)}) {
        connect(rows, &QAbstractItemModel::rowsInserted, this, &RememberViewController::updateListInfo);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, &RememberViewController::updateListInfo);
        connect(rows, &QAbstractItemModel::modelReset, this, &RememberViewController::updateListInfo);
    }
    // Fills in the count before any report has come; the message about an empty list is still held
    // back by reported_.
    updateListInfo();
}

// The list starts below the filter's row while it is open, otherwise where the Part puts it.
void RememberViewController::placeTable() {
    // The earlier constraints are replaced, not added to, so this serves the first placing and
    // each opening or closing of the filter alike.
    AnchorLayout::of(this)->remakeConstraints(tableView(), [&](ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.right().equalToSuperview();
        if (filterBar_->isOpen())
            make.top().equalTo(anchor(filterBar_, Attribute::bottom));
        else if (ownWordsBar_)
            make.top().equalTo(anchor(ownWordsBar_, Attribute::bottom));
        else
            equalToSafeAreaTop(this, make.top());
        equalToSafeAreaBottom(this, make.bottom());
    });
    AnchorLayout::of(this)->activate();  // at once, before the next key reaches the list
}

bool RememberViewController::isFiltered() const {
    // The table's present model decides, not the query: between typing and the first result a
    // query is set while the table still shows the whole list.
    return tableView_ && filtered_ && tableView_->model() == filtered_;
}

bool RememberViewController::isFiltering() const {
    return filtered_ && filtered_->busy();
}

// A new query does not change the table's model here. The rows on show stay until the `searched`
// signal brings showFilterResults, which makes the switch.
void RememberViewController::filterChanged(const QString& text) {
    filtered_->setQuery(text);
    // Without a query the list shows again at once, as it follows the store.
    if (filtered_->query().isEmpty() && isFiltered()) tableView()->setModel(model_);
    updateListInfo();
}

void RememberViewController::showFilterResults() {
    // The query is checked again because a result may arrive after the field was emptied;
    // switching then would leave the table on filtered rows with no query. The second check avoids
    // setting the same model again for each result.
    if (!filtered_->query().isEmpty() && !isFiltered()) tableView()->setModel(filtered_);
    updateListInfo();
}

void RememberViewController::updateListInfo() {
    if (!filterBar_) return;
    const int total = model_->rowCount();
    const int shown = isFiltered() ? filtered_->rowCount() : total;
    // With 120 saved words of which 7 match, the texts are "120 words" and "7 of 120 words";
    // without a filter the second is empty.
    filterBar_->setCount(total == 1 ? tr("1 word") : tr("%1 words").arg(total),
                         isFiltered() ? tr("%1 of %2 words").arg(shown).arg(total) : QString());
    QString message;
    // Before the first report the model has no rows whatever the store holds, so the empty-list
    // message waits for reported_. It takes precedence over the no-match message, which in turn
    // waits until the search is no longer busy, as zero rows may not be the final answer.
    if (reported_ && total == 0)
        message = tr("Your remember list is empty. Words you save from the cards show here.");
    else if (isFiltered() && shown == 0 && !filtered_->busy())
        message = tr("No saved word matches “%1”.").arg(filterBar_->text().trimmed());
    emptyLabel_->setText(message);
    emptyLabel_->setVisible(!message.isEmpty());
}

int RememberViewController::listRow(int shownRow) const {
    // The table counts the rows it shows, while model_ needs positions in the whole list. If the
    // filter shows list rows 2, 5 and 9, shown row 1 becomes 5.
    return isFiltered() ? filtered_->sourceRow(shownRow) : shownRow;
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
    // Captures `this` unguarded, as the destructor cancels the token before the members go.
    // Without a list nothing is observed and reported_ is not set.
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
        // Can come more than once, since reopening a store starts its observation over. The whole
        // list is therefore reloaded, and the entrance animation plays each time.
        case StoreChange::Kind::initial:
            reported_ = true;
            model_->reload();
            runEntranceAnimation();
            return;
        case StoreChange::Kind::error:
            Console::print("failed to fetch remembered words from " + QString::fromStdString(change.error));
            return;
        // The change goes to model_ whichever model the table shows; filtered_ takes its rows from
        // there.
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
    // The row is checked against the rows shown now, so a request for one that has since gone, or
    // one made before the table exists, returns false.
    if (!tableView_ || row < 0 || row >= tableView_->numberOfRows()) return false;
    // The word the row shows, which the live list may no longer hold at that index; the row
    // itself goes when the store reports the delete.
    const auto word = model_->wordAt(listRow(row));
    if (!word) return false;
    if (words_ && store_) store_->remove(*word);
    return true;
}

void RememberViewController::showDeleteAllAlert() {
    auto* alert = new AlertController(tr("Delete remember list 😢"), tr("Do you want to delete all?"),
                                      AlertController::Style::alert, this);
    QPointer<RememberViewController> weakSelf(this);
    alert->addAction(QCoreApplication::translate("Alerts", "OK"), AlertController::ActionStyle::normal, [weakSelf] {
        // The alert may be answered when the screen is already gone, hence the weak pointer. No
        // row or query is passed, so an active filter does not narrow what is deleted.
        if (weakSelf && weakSelf->words_ && weakSelf->store_) weakSelf->store_->removeAll();
    });
    alert->addAction(QCoreApplication::translate("Alerts", "Cancel"), AlertController::ActionStyle::cancel);
    alert->present();
}

QJsonObject RememberViewController::rememberState() const {
    QJsonArray rows;
    // Counts the rows on show, so while a filter is on, "rows" and "count" cover the matches and
    // "total" the whole list, such as 7 and 120. Before the table exists the list is empty.
    const int count = tableView_ ? tableView_->numberOfRows() : 0;
    for (int row = 0; row < count; ++row) {
        const WordRow shown = model_->peekRow(listRow(row));
        rows.append(QJsonObject{{"name", shown.name}, {"meaning", shown.meaning}});
    }
    QJsonObject state{{"loaded", loaded_}, {"rows", rows}};
    // emptyLabel_ and model_ are in place once the views are built, so this one check stands for
    // them too.
    if (filterBar_) {
        state.insert("count", count);
        state.insert("total", model_->rowCount());
        state.insert(
            "filter",
            QJsonObject{{"open", filterBar_->isOpen()}, {"text", filterBar_->text()}, {"busy", isFiltering()}});
        // isVisible is also false while the screen itself is hidden, so the message is then null
        // even if the label has a text.
        state.insert("message", emptyLabel_->isVisible() ? QJsonValue(emptyLabel_->text()) : QJsonValue());
    }
    if (ownWordsBar_) state.insert("ownWords", ownWordsBar_->ownWordsState());
    return state;
}

}  // namespace tessary
