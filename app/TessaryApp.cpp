#include "app/TessaryApp.h"

#include "platform/ui/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QDateTime>

#include <map>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QVBoxLayout>

#include <filesystem>

#include "platform/ui/AdBanner.h"
#include "app/AppFolders.h"
#include "app/WindowPlacement.h"
#include "platform/ui/AlertController.h"
#include "shell/Application.h"
#include "app/AudioLog.h"
#include "app/LocalServices.h"
#include "app/MainThreadWatch.h"
#include "shell/SideMenuContainer.h"
#include "shell/TSTabbarController.h"
#include "platform/audio/AudioSession.h"
#include "platform/audio/AppAudioPlayer.h"
#include "platform/ui/CoachMarks.h"
#include "platform/ui/Console.h"
#include "platform/ui/Icons.h"
#include "platform/ui/LayOutAhead.h"
#include "platform/prefs/FileUserDefaults.h"
#include "platform/store/OpenWordStore.h"
#include "Controllers/Play/PlayViewController.h"
#include "platform/cloud/QtCloudDatabase.h"
#include "platform/fs/PrivateFolder.h"
#include "platform/scheduler/QtScheduler.h"
#include "platform/store/ReopeningWordStore.h"
#include "Controllers/Remember/RememberViewController.h"
#include "Controllers/Review/ReviewLauncher.h"
#include "Controllers/Review/ReviewReminder.h"
#include "platform/store/SqliteReviewStore.h"
#include "platform/config/ServiceConfiguration.h"
#include "Controllers/About/AboutView.h"
#include "Controllers/Setting/SettingViewController.h"
#include "platform/ui/StatusAlert.h"
#include "platform/ui/WhatsNewSheet.h"

namespace tessary {

namespace {

QJsonValue prefValue(const DefaultsValue& v) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto i = std::get_if<std::int64_t>(&v)) return qint64(*i);
    return QString::fromStdString(std::get<std::string>(v));
}

// How long the first sound waits for a repaint once the window has painted.
constexpr int kSoundAfterPaintMs = 20;

// Each rated word's due date, as the export writes it ("2027-01-14", the learner's day).
DueDateOf reviewDueDates(ReviewStore& reviews) {
    auto times = std::make_shared<const std::map<std::string, ReviewTime>>(reviews.dueTimes());
    return [times](const Word& word) -> std::optional<std::string> {
        const auto id = word.id();
        if (!id) return std::nullopt;
        const auto found = times->find(std::string(*id));
        if (found == times->end()) return std::nullopt;
        return QDateTime::fromSecsSinceEpoch(found->second).date().toString(Qt::ISODate).toStdString();
    };
}

}  // namespace

TessaryApp::TessaryApp(const AppOptions& options, const std::function<void()>& fontsReady) {
    // The service configuration first: it says where the catalogue lives.
    const QString configPath = options.configFile.isEmpty() ? defaultServiceConfigurationPath() : options.configFile;
    const LoadedServiceConfiguration loaded = loadServiceConfiguration(configPath);
    for (const QString& problem : loaded.problems) qWarning().noquote() << problem;
    configuration_ = loaded.configuration;
    const ServiceConfiguration& config = configuration_;

    const AppFolders folders = appFolders(options);
    const QString dataDir = folders.data;
    makePrivateFolders(QFile::encodeName(dataDir).toStdString());
    dataDirectory_ = dataDir;
    automation_ = options.automation;
    defaults_ = std::make_unique<FileUserDefaults>(folders.preferences);
    scheduler_ = std::make_unique<QtScheduler>();

    // On-device persistence is switched on before anything takes a reference.
    CloudDatabaseOptions cloud;
    cloud.url = options.catalogue.isEmpty() ? config.catalogueUrl : options.catalogue;
    cloud.dataDirectory = dataDir;
    cloud.syncInterval = config.syncInterval;
    cloud.maxDownloadBytes = config.catalogueMaxBytes;
    cloud.catalogueLimits = {std::size_t(config.catalogueMaxWords), std::size_t(config.catalogueMaxTextBytes)};
    database_ = std::make_unique<QtCloudDatabase>(cloud);
    database_->setPersistenceEnabled(true);
    database_->prefetch();  // while the window is built

    AdService::start({});
    // Notification permission is always granted on the desktop; registering yields the
    // per-install messaging token, which is only logged.
    Console::print(registrationTokenLine(messagingRegistrationToken(dataDir)));
    recordLaunchEvent(dataDir, QCoreApplication::applicationVersion(), config.analyticsEnabled);
    store_ = openStore();

    // Until the screens measure their first text, nothing here needs fontconfig, which the
    // read-ahead thread is still loading: the icons are read meanwhile, and the screens made.
    readIcons();
    window_ = std::make_unique<QWidget>();
    window_->setObjectName("window");
    window_->setWindowTitle("Tessary");
    placeWindow(*window_, *defaults_);
    // The word list is opened when there is one; with no file there is nothing to read, and the
    // file is left to the first save: made now, its first sync would wait for the catalogue copy
    // a first launch has just written to go to the disk, hundreds of milliseconds for a large one.
    if (std::error_code error; std::filesystem::exists(wordStoreFile(dataDirectory_.toStdString()), error))
        store_->reopen();
    runAfterFirstPaint(window_.get(), window_.get(), [this] { painted_ = true; });
    adUnitID_ = config.adUnit;
    Application::shared().window = window_.get();
    Application::shared().installRoot([&] {
        RootScreens screens = makeScreens();
        if (fontsReady) fontsReady();
        return screens;
    });
    // The first screen is built and laid out before the window shows, so that the window
    // appears whole rather than blank while its texts are first measured.
    player_->loadViewIfNeeded();
    layOutAhead(window_.get());
    if (automation_) watch_ = std::make_unique<MainThreadWatch>(window_.get(), [this] { return this->loaded(); });
}

QString TessaryApp::dataDirectoryFor(const AppOptions& options) {
    return appFolders(options).data;
}

RootScreens TessaryApp::makeScreens() {
    auto toggleMenu = [] {
        if (auto* container = Application::shared().container()) container->revealToggle(true);
    };
    // The screens add the menu's drag to their views when they load, after the composition.
    auto installMenuPan = [](QWidget* view) {
        if (auto* container = Application::shared().container()) container->installPanGesture(view);
    };
    PlayViewController::Services services{
        .defaults = *defaults_,
        .notifications = notifications_,
        .scheduler = *scheduler_,
        .database = *database_,
        .store = store_,
    };
    services.prepareAudioSession = [] { prepareAudioSession(AudioSession::shared()); };
    services.makeAudioPlayer = [this]() -> std::unique_ptr<AudioPlayable> {
        // The first sound's output opens after the window's next paint (the card it is for),
        // and within a frame or so when nothing repaints once the window is up.
        auto startLoad = [this](std::function<void()> load) {
            runAfterFirstPaint(window_.get(), window_.get(), std::move(load), painted_ ? kSoundAfterPaintMs : 200);
        };
        if (!automation_) return makeAppAudioPlayer(startLoad);  // the log serves only the automation's state
        // The log owns the player, so the player's reports never outlive it.
        auto log = std::make_unique<AudioLog>();
        log->setPlayer(makeAppAudioPlayer(startLoad, [noted = log.get()](const TSAudioPlayer::Settled& settled) {
            noted->noteRecording(settled.bytes, settled.held);
        }));
        audioLog_ = log.get();
        return log;
    };
    services.toggleMenu = toggleMenu;
    services.adUnitID = adUnitID_;
    player_ = new PlayViewController(std::move(services));

    RootScreens screens;
    screens.player = player_;
    // The review schedule, shared by the review and the export's due dates.
    auto reviews = std::make_shared<SqliteReviewStore>(wordStoreFile(dataDirectory_.toStdString()));
    remember_ = new RememberViewController(RememberViewController::Services{
        .defaults = *defaults_,
        .notifications = notifications_,
        .openStore = [this] { return openStore(); },
        .toggleMenu = toggleMenu,
        .installMenuPan = installMenuPan,
        .adUnitID = adUnitID_,
        .ownWords = OwnWordsServices{
            .scheduler = *scheduler_,
            .catalogue = [this] { return std::span<const Word>(player_->engine().wordArray()); },
            .dueDates = [reviews] { return reviewDueDates(*reviews); },
            .log = [](const std::string& line) { Console::print(QString::fromStdString(line)); },
        },
    });
    screens.remember = remember_;
    screens.rememberItem = &remember_->navigationItem();
    const auto now = [] { return static_cast<ReviewTime>(QDateTime::currentSecsSinceEpoch()); };
    const auto startOfDay = [](ReviewTime t) {
        return static_cast<ReviewTime>(QDateTime::fromSecsSinceEpoch(t).date().startOfDay().toSecsSinceEpoch());
    };
    reviewLauncher_ = new ReviewLauncher(remember_, ReviewLauncher::Services{
                                                        .defaults = *defaults_,
                                                        .store = reviews,
                                                        .scheduler = *scheduler_,
                                                        .now = now,
                                                        .startOfDay = startOfDay,
                                                        .audio = [this]() -> AudioPlayable* {
                                                            return player_ ? &player_->engine().audioPlayer() : nullptr;
                                                        },
                                                        .words = openStore(),
                                                        .reminderChanged =
                                                            [this] {
                                                                if (reviewReminder_) reviewReminder_->reschedule();
                                                            },
                                                    });
    reviewReminder_ = new ReviewReminder(
        ReviewReminder::Services{
            .defaults = *defaults_,
            .scheduler = *scheduler_,
            .now = now,
            .startOfDay = startOfDay,
            .atTimeOfDay =
                [](ReviewTime dayStart, int minutes) {
                    const QDate day = QDateTime::fromSecsSinceEpoch(dayStart).date();
                    return static_cast<ReviewTime>(
                        QDateTime(day, QTime(minutes / 60, minutes % 60)).toSecsSinceEpoch());
                },
            .dueToday = [this]() -> std::size_t { return reviewLauncher_ ? reviewLauncher_->dueToday() : 0; },
        },
        remember_);
    setting_ = new SettingViewController(SettingViewController::Services{
        .defaults = *defaults_,
        .notifications = notifications_,
        .toggleMenu = toggleMenu,
        .installMenuPan = installMenuPan,
    });
    screens.setting = setting_;
    screens.showAbout = [this] { AboutView::present(*defaults_, notifications_, window_.get()); };
    return screens;
}

TessaryApp::~TessaryApp() = default;

bool TessaryApp::loaded() const {
    return player_ && player_->catalogueShown();
}

std::shared_ptr<WordStore> TessaryApp::openStore() {
    // A handle even when the file cannot be opened now: it says why in the log and tries again
    // at the next save and the next showing of the remember list.
    // The screens' handles fail and recover alike: one line says it for all of them.
    // None reads the file before it is used: the window is up first (see the constructor).
    return std::make_shared<ReopeningWordStore>(
        wordStoreFile(dataDirectory_.toStdString()), *scheduler_,
        [this](const std::string& line) {
            if (line == lastStoreLine_) return;
            lastStoreLine_ = line;
            Console::print(QString::fromStdString(line));
        },
        ReopeningWordStore::Open::later);
}

bool TessaryApp::deleteRememberRow(int row) {
    return remember_ && remember_->isVisible() && remember_->deleteRow(row);
}

QWidget* TessaryApp::findControl(const QString& name) const {
    const auto all = window_->findChildren<QWidget*>(name);
    for (QWidget* w : all)
        if (w->isVisible()) return w;
    return all.isEmpty() ? nullptr : all.first();
}

QJsonObject TessaryApp::state() {
    // The app's own longest block, before the dump of every row (which only automation pays)
    // takes its time; the watch starts over once the dump is made.
    const double longestBlockMs = watch_ ? watch_->takeLongestBlockMs() : 0;
    QWidget* w = window_.get();
    QJsonObject state{
        {"tab", Application::shared().tabs() ? Application::shared().tabs()->selectedIndex() : 0},
        {"menuOpen", Application::shared().container() && Application::shared().container()->isOpen()},
        {"loaded", loaded()},
        {"words", qint64(player_->engine().wordArray().size())},
        {"history", qint64(player_->engine().previousArray().size())},
        {"remember", remember_ ? QJsonValue(remember_->rememberState()) : QJsonValue()},
        {"settings", setting_ ? QJsonValue(setting_->settingsState()) : QJsonValue()},
        {"review", reviewLauncher_ ? QJsonValue(reviewLauncher_->reviewState()) : QJsonValue()},
    };
    const auto progress = reviewLauncher_ ? reviewLauncher_->progressState() : std::nullopt;
    state.insert("progress", progress ? QJsonValue(*progress) : QJsonValue());
    auto* alert = Overlay::shown<AlertController>(w);
    auto alertJson = [&](AlertController* a) {
        return QJsonObject{{"title", a->title()},
                           {"message", a->message()},
                           {"actions", QJsonArray::fromStringList(a->actionTitles())}};
    };
    state.insert("sheet", alert && alert->style() == AlertController::Style::actionSheet ? QJsonValue(alertJson(alert))
                                                                                         : QJsonValue());
    state.insert("alert", alert && alert->style() == AlertController::Style::alert ? QJsonValue(alertJson(alert))
                                                                                   : QJsonValue());
    if (auto* sheet = Overlay::shown<WhatsNewSheet>(w))
        state.insert("whatsNew", QJsonObject{{"title", sheet->title()},
                                             {"items", QJsonArray::fromStringList(sheet->itemTitles())},
                                             {"button", sheet->buttonTitle()}});
    else
        state.insert("whatsNew", QJsonValue());
    if (auto* mark = Overlay::shown<CoachMark>(w))
        state.insert("coachMark", QJsonObject{{"primary", mark->primaryText()},
                                              {"secondary", mark->secondaryText()},
                                              {"target", mark->target() ? mark->target()->objectName() : QString()}});
    else
        state.insert("coachMark", QJsonValue());
    if (auto* status = Overlay::shown<StatusAlert>(w))
        state.insert("statusAlert", QJsonObject{{"title", status->title()}, {"message", status->message()}});
    else
        state.insert("statusAlert", QJsonValue());
    if (auto* about = Overlay::shown<AboutView>(w))
        state.insert("about", QJsonObject{{"highContrast", about->highContrastSwitch()->isChecked()}});
    else
        state.insert("about", QJsonValue());
    state.insert("card", player_->isViewLoaded() ? QJsonValue(player_->cardState()) : QJsonValue());

    QJsonObject prefs;
    for (const auto& [key, value] : defaults_->values()) prefs.insert(QString::fromStdString(key), prefValue(value));
    state.insert("prefs", prefs);
    state.insert("audio", audioLog_ ? audioLog_->drain() : QJsonArray());
    state.insert("console", QJsonArray::fromStringList(Console::drain()));
    if (watch_) {
        state.insert("mainThread",
                     QJsonObject{{"longestBlockMs", longestBlockMs}, {"loadedAtMs", watch_->milestoneAtMs()}});
        watch_->takeLongestBlockMs();
    }
    return state;
}

}  // namespace tessary
