#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Controllers/Remember/Own/OwnWordsServices.h"
#include "core/DisposeBag.h"
#include "platform/ui/NavigationItem.h"
#include "core/NotificationCenter.h"
#include "core/ObservationToken.h"
#include "core/UserDefaults.h"
#include "core/WordStore.h"

class QParallelAnimationGroup;

namespace tessary {

class AdBannerView;
class AlertController;
class FilteredWordModel;
class ListFilterBar;
class OwnWordsBar;
class WordListModel;
class WordTableView;

// The remember screen: the saved words, one row each, following the store's change reports.
// A row is deleted by dragging it left and clicking its Delete button, by the Delete key on
// the current row or from its context menu; the delete icon in the bar asks before deleting
// everything. The list costs what is in sight, however many words are saved.
class RememberViewController final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        UserDefaults& defaults;
        NotificationCenter& notifications;
        // Opened twice: once for the writes, once for the live list. Either may give null.
        std::function<std::shared_ptr<WordStore>()> openStore;
        std::function<void()> toggleMenu = {};              // the side menu; nothing when empty
        std::function<void(QWidget*)> installMenuPan = {};  // lets a drag on a view move the menu
        QString adUnitID = {};
        // Find, import and export above the list; none when empty.
        std::optional<OwnWordsServices> ownWords = std::nullopt;
    };

    static constexpr int kBannerInset = 50;
    static constexpr int kEntranceMs = 1500;
    static constexpr int kEntranceStepMs = 50;

    explicit RememberViewController(Services services, QWidget* parent = nullptr);
    ~RememberViewController() override;

    // Builds the view; runs once, when the screen is first shown (or when called).
    void loadViewIfNeeded();
    bool isViewLoaded() const { return loaded_; }

    // The title and the two bar icons, for the navigation container's bar.
    NavigationItem& navigationItem();

    // Views, created on first use.
    WordTableView* tableView();
    WordListModel* model() const { return model_; }
    QLabel* menuView();
    QLabel* deleteView();
    AdBannerView* banner() const { return banner_; }
    OwnWordsBar* ownWordsBar() const { return ownWordsBar_; }
    ListFilterBar* filterBar() const { return filterBar_; }
    // The message over an empty list (nothing saved, or nothing matching the filter).
    QLabel* emptyLabel() const { return emptyLabel_; }
    // Whether the rows shown are the filter's.
    bool isFiltered() const;
    // Whether the filter is still looking through the list.
    bool isFiltering() const;

    const std::string& language() const { return language_; }
    bool isObserving() const { return token_.active(); }
    // The rows' entrance, while it runs.
    QParallelAnimationGroup* entranceAnimation() const;

    // The delete of one row, as its Delete button does it; false when there is no such row.
    bool deleteRow(int row);
    // The delete-all question.
    void showDeleteAllAlert();

    // {"loaded": bool, "rows": [{"name": ..., "meaning": ...}], "count": n, "total": n,
    //  "filter": {"open": bool, "text": ..., "busy": bool}, "message": text or null}: the rows as shown.
    QJsonObject rememberState() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void readLanguage();
    void buildViews();
    void buildBanner();
    void observe();
    void bindIcons();
    void handle(const StoreChange& change);
    void runEntranceAnimation();
    void buildFilter();
    void placeTable();
    void filterChanged(const QString& text);
    void showFilterResults();
    void updateListInfo();
    // The word list row a shown row stands for, or -1.
    int listRow(int shownRow) const;

    Services services_;
    std::shared_ptr<WordStore> store_;        // writes; null when its open failed
    std::shared_ptr<WordStore> wordsHandle_;  // keeps the live list alive
    const WordList* words_ = nullptr;         // the live list; null when its open failed
    std::string language_ = "US";
    bool loaded_ = false;

    NavigationItem navigationItem_;
    WordTableView* tableView_ = nullptr;
    WordListModel* model_ = nullptr;  // the rows, in step with the store's reports
    QLabel* menuView_ = nullptr;
    QLabel* deleteView_ = nullptr;
    AdBannerView* banner_ = nullptr;
    OwnWordsBar* ownWordsBar_ = nullptr;
    ListFilterBar* filterBar_ = nullptr;
    FilteredWordModel* filtered_ = nullptr;  // the rows matching the filter
    QLabel* emptyLabel_ = nullptr;
    bool reported_ = false;  // the store's first report has come

    ObservationToken token_;
    DisposeBag disposeBag_;
};

}  // namespace tessary
