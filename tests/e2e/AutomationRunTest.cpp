// Runs the tessary executable in automation mode from a fresh data directory and checks what a
// user would see through the whole first run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace {

// What one run left behind. answers[i] is the JSON object printed for command i, so the tests use
// a command's place in the script to find its answer.
struct AppRun {
    std::vector<QJsonObject> answers;
    int exitCode = -1;
    QString errors;
};

// How a run is started besides its data folder.
struct RunSetup {
    QStringList arguments{};        // after the usual ones
    // Zero is a mask in its own right, the one that takes no permission away, so an empty optional
    // says that the inherited mask stays.
    std::optional<mode_t> umask{};  // the app's, when set
    QString catalogue = SMALL_CATALOGUE;
    QStringList environment{};  // NAME=value, over the test's own
};

// Sends the whole script at once, closes the app's input and waits for the process to end before
// it reads any output. Failed expectations here are recorded without ending the caller's test, so
// callers check the number of answers before they index them.
AppRun runApp(const QStringList& commands, const QString& dataDir, const QString& home, const RunSetup& setup = {}) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform draws without a display, so the run needs no desktop session.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The configuration and data homes point into the test's folder, which keeps the run away from
    // the settings of whoever runs the tests.
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    for (const QString& setting : setup.environment) {
        // Splits at the first equals sign, so the value may contain others. `LC_ALL=` has it at 6,
        // which gives the name LC_ALL and an empty value. These settings come last and so win over
        // the ones above.
        const qsizetype equals = setting.indexOf('=');
        env.insert(setting.left(equals), setting.mid(equals + 1));
    }
    app.setProcessEnvironment(env);
    // The modifier runs in the child before the executable is started, so the test's own umask
    // stays as it was.
    if (const auto mask = setup.umask) app.setChildProcessModifier([mask] { ::umask(*mask); });
    app.start(TESSARY_EXECUTABLE,
              QStringList{"--automation", "--data-dir", dataDir, "--catalogue", setup.catalogue} + setup.arguments);
    EXPECT_TRUE(app.waitForStarted(10000));
    app.write((commands.join('\n') + '\n').toUtf8());
    // Ends the app's input. A script without `quit` relies on this to bring the run to its end.
    app.closeWriteChannel();
    EXPECT_TRUE(app.waitForFinished(60000));
    AppRun run;
    run.exitCode = app.exitCode();
    run.errors = QString::fromUtf8(app.readAllStandardError());
    // The newline after the last answer leaves an empty piece at the end of the split, which is
    // skipped rather than parsed.
    for (const QByteArray& line : app.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        QJsonParseError error{};
        const auto doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
        // A line that is not valid JSON still takes its place, as an empty object, so the answers
        // after it keep their numbers.
        run.answers.push_back(doc.object());
    }
    return run;
}

// Gives each test a temporary home with a data folder in it. A test first puts preferences or
// other files there, then launches the app once or several times on the same folder, so a later
// run meets what an earlier one stored.
class AutomationRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(home.isValid());
        dataDir = home.filePath("tessary-data");
        // The folder has to exist before the first launch because writePreferences opens a file in
        // it, and QFile makes no folders.
        QDir().mkpath(dataDir);
    }
    // Runs a script every command of which should succeed.
    AppRun runExpectingOk(const QStringList& script) {
        // Failures are only recorded here and the run is returned all the same. Tests that go on
        // to index the answers therefore stop on HasFailure() first.
        AppRun run = runApp(script, dataDir, home.path());
        EXPECT_EQ(run.answers.size(), std::size_t(script.size())) << run.errors.toStdString();
        // The second bound keeps a run that ended early from being read past its last answer.
        for (int i = 0; i < script.size() && i < int(run.answers.size()); ++i)
            EXPECT_TRUE(run.answers[i]["ok"].toBool()) << i << " " << script[i].toStdString();
        return run;
    }
    // Replaces the whole file, so it has to come before the launch that should read it. The
    // assertion inside ends only this method; the test that called it goes on.
    void writePreferences(const QByteArray& json) {
        QFile f(dataDir + "/preferences.json");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
    QTemporaryDir home;
    QString dataDir;
};

TEST_F(AutomationRun, FirstRunThroughSavingAWord) {
    // Mask the word for a second: the settings screen would store these.
    writePreferences(R"({"NAME_HIDE": true, "HIDE_TIME": 1})");
    const QStringList script = {
        "wait-for loaded 30",  // 0
        "state",               // 1: the what's-new sheet over the loading look
        "wait 0.5",            // 2: while it slides in
        "tap letsStart",       // 3
        "wait 1.0",            // 4
        "state",               // 5: the welcome card, coach mark 1
        "tap coachMark",
        "wait 0.4",  // 6, 7
        "state",     // 8: coach mark 2
        "tap coachMark",
        "wait 0.4",  // 9, 10
        "state",     // 11: coach mark 3
        "tap coachMark",
        "wait 0.4",               // 12, 13
        "swipe next",             // 14
        "state",                  // 15: masked
        "wait 2.5",               // 16
        "state",                  // 17: revealed
        "tap languageLabel",      // 18
        "state",                  // 19: the picker
        "choose 🇯🇵 Japanese",     // 20
        "state",                  // 21
        "tap saveButton",         // 22
        "wait 0.3",               // 23: a save is announced once it is on the disk
        "state",                  // 24: Added
        "tap nothingOfThatName",  // 25: fails, and the run goes on
        "quit",                   // 26
    };
    const AppRun run = runApp(script, dataDir, home.path());
    // Has to hold before the checks below, which index the answers by number; a run that broke off
    // early would otherwise be read past its end.
    ASSERT_EQ(run.answers.size(), std::size_t(script.size())) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 0);
    for (int i = 0; i < script.size(); ++i) {
        // Command 25 taps a name that does not exist and is the one answer expected to fail; it is
        // checked on its own below.
        if (i == 25) continue;
        EXPECT_TRUE(run.answers[i]["ok"].toBool()) << i << " " << script[i].toStdString();
    }
    EXPECT_FALSE(run.answers[25]["ok"].toBool());
    EXPECT_FALSE(run.answers[25]["error"].toString().isEmpty());

    // Meant for the numbers whose command was `state`, as the script's notes mark them.
    auto state = [&](int i) { return run.answers[i]["state"].toObject(); };
    const auto sheet = state(1)["whatsNew"].toObject();
    EXPECT_EQ(sheet["title"].toString(), "What's new");
    EXPECT_EQ(sheet["button"].toString(), "Let's start");
    EXPECT_EQ(sheet["items"].toArray().size(), 3);
    // The catalogue's two words are analyse and benefit, either of which may come up after the
    // swipe.
    EXPECT_EQ(state(1)["words"].toInt(), 2);

    const auto welcome = state(5)["card"].toObject();
    EXPECT_EQ(welcome["word"].toString(), "hello");
    EXPECT_EQ(welcome["type"].toString(), "verb");
    EXPECT_EQ(welcome["phonetic"].toString(), "🇬🇧/heˈləʊ/ 🇺🇸/heˈloʊ/");
    EXPECT_FALSE(welcome["wordCovered"].toBool()) << "the welcome card masks nothing";
    EXPECT_TRUE(state(5)["whatsNew"].isNull());
    EXPECT_EQ(state(5)["coachMark"].toObject()["primary"].toString(), "Meaning language");
    EXPECT_EQ(state(8)["coachMark"].toObject()["primary"].toString(), "Your favorite words");
    EXPECT_EQ(state(11)["coachMark"].toObject()["primary"].toString(), "Pronunciation");
    // Both flags are already set while the third coach mark is still showing, before the tap that
    // closes it.
    EXPECT_TRUE(state(11)["prefs"].toObject()["onboard_completed"].toBool());
    EXPECT_TRUE(state(11)["prefs"].toObject()["instruction_completed"].toBool());
    const auto welcomeAudio = state(5)["audio"].toArray();
    ASSERT_FALSE(welcomeAudio.isEmpty());
    EXPECT_EQ(welcomeAudio[0].toObject()["kind"].toString(), "recording");

    const auto masked = state(15);
    EXPECT_TRUE(masked["coachMark"].isNull());
    EXPECT_EQ(masked["history"].toInt(), 1);
    EXPECT_TRUE(masked["card"].toObject()["wordCovered"].toBool());
    // Which of the two words comes first is not fixed, so the word is kept and the Japanese
    // meaning expected further down is chosen by it.
    const QString shown = masked["card"].toObject()["word"].toString();
    EXPECT_TRUE(shown == "analyse" || shown == "benefit") << shown.toStdString();
    // HIDE_TIME is 1 in the preferences and the script waits 2.5 seconds between the two states,
    // which leaves a good margin on a slow machine.
    EXPECT_FALSE(state(17)["card"].toObject()["wordCovered"].toBool()) << "revealed after HIDE_TIME";

    const auto picker = state(19)["sheet"].toObject();
    EXPECT_EQ(picker["title"].toString(), "🙈");
    EXPECT_EQ(picker["actions"].toArray().size(), 6);
    const auto japanese = state(21);
    EXPECT_EQ(japanese["card"].toObject()["language"].toString(), "🇯🇵 Japanese");
    // Choosing a language changes the meaning on the card that is already showing; no further
    // swipe lies between the choice and this state.
    EXPECT_EQ(japanese["card"].toObject()["meaning"].toString(), shown == "analyse" ? "分析する" : "利益");
    // The sheet and the card use the label with the flag, while the preference holds the short
    // code.
    EXPECT_EQ(japanese["prefs"].toObject()["LANGUAGE"].toString(), "JP");
    EXPECT_TRUE(japanese["sheet"].isNull());

    EXPECT_EQ(state(24)["statusAlert"].toObject()["title"].toString(), "Added");

    // A second launch on the same data: no sheet, no coach marks, the welcome card at once.
    const AppRun again = runApp({"wait-for loaded 30", "wait 0.3", "state", "quit"}, dataDir, home.path());
    ASSERT_EQ(again.answers.size(), 4u) << again.errors.toStdString();
    const auto second = again.answers[2]["state"].toObject();
    EXPECT_TRUE(second["whatsNew"].isNull());
    EXPECT_TRUE(second["coachMark"].isNull());
    EXPECT_EQ(second["card"].toObject()["word"].toString(), "hello");
    // The language chosen in the first run was kept, so even the welcome card has its Japanese
    // meaning from the start.
    EXPECT_EQ(second["card"].toObject()["meaning"].toString(), "こんにちは");
}

// The word list's file is made by the first save, never by a launch that saves nothing: made at
// launch, its first sync would wait for the catalogue copy just written to reach the disk.
TEST_F(AutomationRun, NoWordListFileUntilAWordIsSaved) {
    // With both flags set the app shows neither the what's-new sheet nor the coach marks, so the
    // script can use the card at once. Other tests start from the same two flags.
    writePreferences(R"({"onboard_completed": true, "instruction_completed": true})");
    // The wait gives a launch that would make the file on its own account time to do so, or its
    // absence would prove little.
    runExpectingOk({"wait-for loaded 30", "wait 1.5", "quit"});
    EXPECT_FALSE(QFile::exists(dataDir + "/remember.sqlite3"));
    // Without a swipe the card is still the welcome card, and saving that one word is enough to
    // make the file.
    runExpectingOk({"wait-for loaded 30", "tap saveButton", "wait 0.3", "quit"});
    EXPECT_TRUE(QFile::exists(dataDir + "/remember.sqlite3"));
}

// Walks through the three screens in one process: two words are saved, deleted again in two ways,
// and then settings are changed that the flash card has to pick up without a restart.
TEST_F(AutomationRun, SavedWordsSettingsAndTheSideMenu) {
    writePreferences(R"({"onboard_completed": true, "instruction_completed": true})");
    const QStringList script = {
        "wait-for loaded 30",   // 0
        "wait 0.3",             // 1
        "tap saveButton",       // 2: hello
        "swipe next",           // 3
        "wait 0.6",             // 4
        "tap saveButton",       // 5: a catalogue word
        "tap saveButton",       // 6: the same word again: still one row
        "tap menuButton",       // 7
        "wait 0.5",             // 8
        "state",                // 9: menu open
        "tap rememberButton",   // 10
        "wait 2",               // 11: the rows rise in
        "state",                // 12: two rows, tab 1
        "delete-row 0",         // 13
        "wait 0.6",             // 14
        "state",                // 15: one row
        "tap deleteView",       // 16
        "choose OK",            // 17
        "wait 0.6",             // 18
        "state",                // 19: no rows
        "tap menuView",         // 20: the remember screen's menu icon
        "wait 0.5",             // 21
        "tap settingButton",    // 22
        "wait 0.5",             // 23
        "tap voiceSwitch",      // 24: "🇺🇸 US" (stored at load) to "🇬🇧 UK"
        "tap nameSwitch",       // 25
        "state",                // 26: stored, not yet announced
        "tap menuButton",       // 27: announces the change and opens the menu
        "wait 0.5",             // 28
        "tap flashCardButton",  // 29
        "wait 0.5",             // 30
        "swipe next",           // 31
        "state",                // 32: the name is masked now
        "quit",
    };
    const AppRun run = runExpectingOk(script);
    // The checks below index the answers, so a short or failed run ends the test here with its
    // real cause already reported.
    ASSERT_FALSE(HasFailure());
    auto state = [&](int i) { return run.answers[i]["state"].toObject(); };

    EXPECT_TRUE(state(9)["menuOpen"].toBool());
    // Tab 1 is the remember screen; the flash cards are tab 0, as the check after the return to
    // them shows.
    EXPECT_EQ(state(12)["tab"].toInt(), 1);
    EXPECT_FALSE(state(12)["menuOpen"].toBool());
    const auto rows = state(12)["remember"].toObject()["rows"].toArray();
    // Three taps on save give two rows: hello, one catalogue word, and nothing for the second save
    // of that same word.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toObject()["name"].toString(), "Hello v");
    EXPECT_EQ(rows[0].toObject()["meaning"].toString(), "used when meeting or greeting someone");
    // Row 0 was deleted by itself. The row that remains goes through the delete button and its OK,
    // which leaves the list empty at 19.
    EXPECT_EQ(state(15)["remember"].toObject()["rows"].toArray().size(), 1);
    EXPECT_TRUE(state(19)["remember"].toObject()["rows"].toArray().isEmpty());

    const auto settings = state(26)["settings"].toObject();
    EXPECT_TRUE(settings["hideName"].toBool());
    EXPECT_EQ(settings["voice"].toString(), "🇬🇧 UK");
    EXPECT_EQ(settings["time"].toString(), "2s");
    EXPECT_EQ(state(26)["prefs"].toObject()["NAME_HIDE"].toBool(), true);
    // The preferences written above name no HIDE_TIME, yet it reads 2 here, in step with the 2s on
    // the settings screen.
    EXPECT_EQ(state(26)["prefs"].toObject()["HIDE_TIME"].toInt(), 2);

    EXPECT_EQ(state(32)["tab"].toInt(), 0);
    // The switch was tapped on the settings screen and the card was swiped to afterwards in the
    // same run, so a covered word means that the change travelled between the screens.
    EXPECT_TRUE(state(32)["card"].toObject()["wordCovered"].toBool()) << "the player read the new settings";
    const auto audio = state(32)["audio"].toArray();
    ASSERT_FALSE(audio.isEmpty());
    // The list grows as sounds are played, so its last entry belongs to the swipe just before this
    // state.
    const auto last = audio.last().toObject();
    // The new card speaks in the UK accent now: its UK recording.
    EXPECT_EQ(last["kind"].toString(), "speech") << "the small catalogue has no recordings";
    EXPECT_EQ(last["language"].toString(), "UK");
}

TEST_F(AutomationRun, SaveThatCannotBeStoredSaysWhyAndTheFileIsLeftAlone) {
    writePreferences(R"({"onboard_completed": true, "instruction_completed": true})");
    // Not a store: a file of the user's that happens to have the store's name.
    {
        QFile f(dataDir + "/remember.sqlite3");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Eight bytes of plain text, which SQLite cannot take for a database. The app has to
        // refuse the file rather than replace it.
        f.write("my notes");
    }
    const QStringList script = {
        "wait-for loaded 30",  // 0
        "wait 0.3",            // 1
        "tap saveButton",      // 2
        "wait 0.3",            // 3: a save is announced once it is on the disk
        "state",               // 4: Not saved
        "quit",                // 5
    };
    // Plain runApp is used because the save is meant to be refused; whether the tap itself answers
    // ok is left open.
    const AppRun refused = runApp(script, dataDir, home.path());
    ASSERT_EQ(refused.answers.size(), std::size_t(script.size())) << refused.errors.toStdString();
    const auto state = refused.answers[4]["state"].toObject();
    EXPECT_EQ(state["statusAlert"].toObject()["title"].toString(), "Not saved");
    EXPECT_EQ(state["statusAlert"].toObject()["message"].toString(), "The word list file is damaged.");
    // The console lines are turned into strings so that filter() can pick those containing a given
    // text.
    const QStringList console = [&] {
        QStringList lines;
        for (const auto& v : state["console"].toArray()) lines << v.toString();
        return lines;
    }();
    // Exactly one line for the failed opening and one for the failed save: a missing message and a
    // repeated one both fail the test.
    EXPECT_EQ(console.filter("cannot be opened: The word list file is damaged.").size(), 1)
        << console.join('\n').toStdString();
    EXPECT_EQ(console.filter("word \"Hello\" not saved: The word list file is damaged.").size(), 1)
        << console.join('\n').toStdString();
    QFile kept(dataDir + "/remember.sqlite3");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Compared byte for byte, because a refused save must not have added, cut or rewritten
    // anything.
    EXPECT_EQ(kept.readAll(), QByteArray("my notes"));
    kept.close();

    // The user moves the file away: the next run saves and says so.
    ASSERT_TRUE(QFile::rename(dataDir + "/remember.sqlite3", dataDir + "/my-notes.txt"));
    // The same script on the same data folder, so the only thing that has changed is the file that
    // was in the way.
    const AppRun stored = runApp(script, dataDir, home.path());
    ASSERT_EQ(stored.answers.size(), std::size_t(script.size())) << stored.errors.toStdString();
    EXPECT_EQ(stored.answers[4]["state"].toObject()["statusAlert"].toObject()["title"].toString(), "Added");
}

// An install that has lost its flite module still runs and speaks: American English by
// espeak-ng instead, said once on stderr.
TEST_F(AutomationRun, WithoutItsFliteModuleTheAppSpeaksWithEspeak) {
    writePreferences(R"({"onboard_completed": true, "instruction_completed": true, "PRON_VOICE": "US"})");
    const QString lonely = home.filePath("bin/tessary");  // no ../lib/tessary beside it
    ASSERT_TRUE(QDir().mkpath(home.filePath("bin")));
    // A real copy rather than a link, so that the running program's own path lies in this folder,
    // where no module can be found beside it.
    ASSERT_TRUE(QFile::copy(TESSARY_EXECUTABLE, lonely));
    // Started by hand because runApp launches the installed executable and here the copy has to
    // run.
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    app.setProcessEnvironment(env);
    app.start(lonely, {"--automation", "--data-dir", dataDir, "--catalogue", SMALL_CATALOGUE});
    ASSERT_TRUE(app.waitForStarted(10000));
    // Seven commands, numbered 0 to 6, so `state` is answer 5. It comes after both the swipe and
    // the tap on the speaker have had time to make a sound.
    app.write("wait-for loaded 2\nswipe next\nwait 0.5\ntap speakButton\nwait 0.5\nstate\nquit\n");
    app.closeWriteChannel();
    ASSERT_TRUE(app.waitForFinished(60000));
    EXPECT_EQ(app.exitCode(), 0);
    const QString errors = QString::fromUtf8(app.readAllStandardError());
    // Trimming removes the final newline, which would otherwise give an eighth, empty piece and
    // break the count below.
    const QList<QByteArray> answers = app.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(answers.size(), 7) << errors.toStdString();
    for (const QByteArray& answer : answers) EXPECT_TRUE(QJsonDocument::fromJson(answer).object()["ok"].toBool());
    const QJsonArray audio = QJsonDocument::fromJson(answers[5]).object()["state"].toObject()["audio"].toArray();
    ASSERT_FALSE(audio.isEmpty());
    EXPECT_EQ(audio.last().toObject()["kind"].toString(), "speech");
    EXPECT_EQ(audio.last().toObject()["language"].toString(), "US");
}

TEST_F(AutomationRun, EndOfInputClosesCleanlyAndBadCommandsAnswer) {
    // There is no `quit`: the run has to end because its input does. The first four are an unknown
    // command and three with unusable arguments, and the `state` after them shows that the app
    // still works.
    const AppRun run = runApp({"bogus", "wait x", "resize 0 5", "swipe sideways", "state"}, dataDir, home.path());
    ASSERT_EQ(run.answers.size(), 5u) << run.errors.toStdString();
    // Each bad command gets an answer of its own, so the numbering of the later answers is not
    // disturbed.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(run.answers[i]["ok"].toBool()) << i;
    EXPECT_TRUE(run.answers[4]["ok"].toBool());
    EXPECT_EQ(run.exitCode, 0);
}

// Goes forward and back by key and by drag, checking after each move that both the card and the
// history agree with the direction.
TEST_F(AutomationRun, KeysAndPansDriveTheCardAsAUsersWould) {
    writePreferences(R"({"onboard_completed": true, "instruction_completed": true})");
    const QStringList script = {
        "wait-for loaded 30",   // 0
        "wait 0.3",             // 1
        "key Right",            // 2: the next word
        "state",                // 3
        "wait 0.6",             // 4: the bounce
        "key Left",             // 5: back
        "state",                // 6
        "wait 0.6",             // 7
        "pan 300 400 120 400",  // 8: right to left: the next word
        "state",                // 9
        "wait 0.6",             // 10
        "pan 120 400 300 400",  // 11: left to right: back
        "state",                // 12
        "wait 0.6",             // 13
        "key Space",            // 14: the next word again
        "state",                // 15
        "key Ctrl+2",           // 16: the remember screen
        "wait 0.5",             // 17
        "state",                // 18
        "quit",
    };
    const AppRun run = runExpectingOk(script);
    ASSERT_FALSE(HasFailure());
    auto state = [&](int i) { return run.answers[i]["state"].toObject(); };
    auto word = [&](int i) { return state(i)["card"].toObject()["word"].toString(); };

    // Going forward from the welcome card makes the history 1 and going back makes it 0 again,
    // whichever input was used. The `answer` column holds the number of a `state` command.
    const struct {
        int answer;
        int history;
        bool welcome;
    } cards[] = {{3, 1, false}, {6, 0, true}, {9, 1, false}, {12, 0, true}, {15, 1, false}};
    for (const auto& card : cards) {
        // The command just before each state is the one that moved the card, so it names the row:
        // answer 3 gives script[2], `key Right`.
        SCOPED_TRACE(script[card.answer - 1].toStdString());
        EXPECT_EQ(state(card.answer)["history"].toInt(), card.history);
        // A catalogue word may be any of them, so the check only tells the welcome card from the
        // rest.
        EXPECT_EQ(word(card.answer) == "hello", card.welcome) << word(card.answer).toStdString();
    }
    EXPECT_EQ(state(18)["tab"].toInt(), 1);
}

// What a launch writes besides the word list: settings, the messages seen, the token, the
// launch event, the catalogue's copy with its index. The feed has one message to see.
class OwnFilesRun : public AutomationRun {
protected:
    // The base class has to go first, since it checks the temporary home in which the two files
    // are written.
    void SetUp() override {
        AutomationRun::SetUp();
        QFile feed(home.filePath("messages.json"));
        ASSERT_TRUE(feed.open(QIODevice::WriteOnly));
        feed.write(R"([{"title":"Hi","body":"one message","data":{}}])");
        feed.close();
        QFile config(home.filePath("services.json"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The address is a file URL, so the message feed is read from disk and the test needs no
        // network.
        config.write(
            QJsonDocument(QJsonObject{{"messages_url", QUrl::fromLocalFile(feed.fileName()).toString()}}).toJson());
    }
    // Goes through a whole first launch in the folder it is given, which need not be the fixture's
    // own. The tap closes the what's-new sheet, and the wait after it leaves time for the files to
    // be written.
    AppRun launch(const QString& data, std::optional<mode_t> umask = {}) {
        const QStringList script = {"wait-for loaded 30", "wait 0.5", "tap letsStart", "wait 1.5", "quit"};
        AppRun run = runApp(script, data, home.path(), {{"--config", home.filePath("services.json")}, umask});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.answers.size(), std::size_t(script.size())) << run.errors.toStdString();
        return run;
    }
    // Every name under `data`, relative to it.
    static QStringList namesUnder(const QString& data) {
        // Folders are listed as well as files. The iterator promises no order, so the names are
        // sorted to make the messages steady from run to run.
        QStringList names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.toStdString()))
            names << QDir(data).relativeFilePath(QString::fromStdString(entry.path().string()));
        names.sort();
        return names;
    }
};

TEST_F(OwnFilesRun, EveryFolderAndFileItMakesIsTheUsersAloneUnderUmask0) {
    // Neither `fresh` nor `tessary` exists yet, so the app has to make both, and the modes of both
    // are checked below.
    const QString data = home.filePath("fresh/tessary");  // made by the app
    // A umask of 0 takes nothing away, so the modes found afterwards are those the app asked for
    // and not ones the environment happened to tighten.
    launch(data, 0);
    const QStringList names = namesUnder(data);
    // Makes sure that the files in question were written at all; the loop below would pass just as
    // well on a nearly empty folder.
    for (const char* expected :
         {"preferences.json", "messages-seen.json", "messaging-token", "analytics.jsonl", "catalogue-copies"})
        EXPECT_TRUE(names.contains(expected)) << expected << " in " << names.join(' ').toStdString();
    // `.` is the data folder and `..` the folder above it, so the two that the app made on the way
    // are checked with everything inside.
    for (const QString& name : QStringList{".", ".."} + names) {
        struct stat info {};
        ASSERT_EQ(::lstat(QDir(data).filePath(name).toLocal8Bit().constData(), &info), 0) << name.toStdString();
        // The mask drops the file type but keeps the set-id and sticky bits along with the
        // permissions. A folder must be exactly 0700 and anything else exactly 0600, so a file at
        // 0644 or a link at 0777 fails.
        EXPECT_EQ(info.st_mode & 07777, S_ISDIR(info.st_mode) ? 0700u : 0600u) << name.toStdString();
    }
}

TEST_F(OwnFilesRun, ALinkPlantedAtAnyNameItWritesLeavesTheLinkedFileAlone) {
    // The names a launch writes, from a launch in a folder of its own.
    const QString scratch = home.filePath("scratch");
    QDir().mkpath(scratch);
    // This launch is there only to learn the names, so the test follows the app when it starts
    // writing another file.
    launch(scratch);
    // Only files are wanted: a folder in the list would be planted as a link to a file, and
    // nothing could then be placed inside it.
    QStringList files;
    for (const QString& name : namesUnder(scratch))
        if (QFileInfo(QDir(scratch).filePath(name)).isFile()) files << name;
    // Guards against an empty or shortened list, with which the loops below would check little and
    // still pass.
    ASSERT_TRUE(files.contains("messages-seen.json")) << files.join(' ').toStdString();
    ASSERT_GE(files.filter("catalogue-copies/").size(), 2) << "the copy and its index";

    // The same names, each a link to a file of the user's that is none of ours.
    const QString victims = home.filePath("victims");
    QDir().mkpath(victims);
    // The links for the catalogue's copy and its index go inside this folder, so it has to exist
    // before they can be made.
    QDir().mkpath(dataDir + "/catalogue-copies");
    for (const QString& name : files) {
        // Slashes become underscores so that all the victims fit in one folder:
        // `catalogue-copies/x` becomes `catalogue-copies_x`.
        const QString victim = victims + "/" + QString(name).replace('/', '_');
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file holds its own name, so a mismatch below shows which one was written to.
        file.write("precious: " + name.toUtf8());
        file.close();
        ASSERT_TRUE(QFile::link(victim, QDir(dataDir).filePath(name))) << name.toStdString();
    }
    launch(dataDir);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile victim(victims + "/" + QString(name).replace('/', '_'));
        ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
        // The whole content is compared, which also catches a file that was emptied or added to
        // through its link.
        EXPECT_EQ(victim.readAll().toStdString(), "precious: " + name.toStdString());
    }
    // The settings were not read from the link: it is set aside and they are saved in a file of
    // their own, as is the catalogue's copy; the run went on as a first run does.
    const QStringList aside = QDir(dataDir).entryList({"preferences.json.damaged-*"}, QDir::System | QDir::Files);
    // Exactly one entry was set aside, and the next check shows that it is the link itself and not
    // a copy of what it pointed to.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QFileInfo(QDir(dataDir).filePath(aside[0])).isSymLink());
    EXPECT_FALSE(QFileInfo(dataDir + "/preferences.json").isSymLink());
    QFile preferences(dataDir + "/preferences.json");
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    // The linked file held no settings, so this flag can only come from the run itself, saved in
    // the new file.
    EXPECT_TRUE(QJsonDocument::fromJson(preferences.readAll()).object()["onboard_completed"].toBool());
}

// A catalogue word with a long meaning and long, playable recordings, through the real app:
// played when swiped to and tapped, saved, and shown cut in its remember row, while the store
// keeps every byte.
TEST_F(AutomationRun, AHugeWordIsPlayedSavedAndShownCutWhileStoredWhole) {
    writePreferences(R"({"onboard_completed": true, "instruction_completed": true, "PRON_VOICE": "US"})");
    QFile mp3(QStringLiteral(WELCOME_DIR "/hello-us.mp3"));
    ASSERT_TRUE(mp3.open(QIODevice::ReadOnly));
    const QByteArray recording = mp3.readAll().repeated(300);  // frames after frames: still one MP3
    // Two letters repeated 1,500,000 times make 3,000,000 bytes, far more than a card or a row
    // shows.
    const QByteArray meaning = QByteArray("Ab").repeated(1'500'000);
    QFile catalogue(home.filePath("huge.json"));
    ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
    // The JSON is put together as plain text, which works because neither the letters of the
    // meaning nor Base64 contain a character that JSON would need escaped.
    catalogue.write(R"j([{"id": "huge", "word": "huge", "type": "(n)", "english_mean": ")j" + meaning +
                    R"(", "uk_voice_b64": ")" + recording.toBase64() + R"(", "us_voice_b64": ")" +
                    recording.toBase64() + R"("}])");
    catalogue.close();

    const QStringList script = {
        "wait-for loaded 30",  // 0
        "swipe next",          // 1: the one catalogue word, its recording played
        "wait 1.5",            // 2
        "tap speakButton",     // 3: and again
        "wait 1",              // 4
        "state",               // 5
        "tap saveButton",      // 6
        "wait 1",              // 7
        "state",               // 8: Added
        "tap menuButton",      // 9
        "wait 0.5",            // 10
        "tap rememberButton",  // 11
        "wait 2",              // 12
        "state",               // 13: its row
        "quit",
    };
    // Only the catalogue is named; the other fields of the setup keep their defaults.
    AppRun run = runApp(script, dataDir, home.path(), {.catalogue = catalogue.fileName()});
    ASSERT_EQ(run.answers.size(), std::size_t(script.size())) << run.errors.toStdString();
    for (int i = 0; i < script.size(); ++i) EXPECT_TRUE(run.answers[i]["ok"].toBool()) << i;
    auto state = [&](int i) { return run.answers[i]["state"].toObject(); };

    const auto card = state(5)["card"].toObject();
    EXPECT_EQ(card["word"].toString(), "huge");
    // The meaning is shown in lower case and cut to 4096 characters. 2048 times `ab` is 4096
    // letters, of which the first 4095 are kept, ending in `a`, and U+2026, the ellipsis, takes
    // the last place.
    EXPECT_EQ(card["meaning"].toString(), QString("ab").repeated(2048).left(4095) + QChar(0x2026));
    const auto audio = state(5)["audio"].toArray();
    ASSERT_EQ(audio.size(), 3) << "the welcome card's, then the swipe's and the tap's";
    // Entry 0 belongs to the welcome card, so only the two sounds of the huge word are compared.
    for (const auto& entry : {audio[1], audio[2]}) {
        EXPECT_EQ(entry.toObject()["kind"].toString(), "recording");
        // The size is that of the decoded MP3 and not of its longer Base64 text, so the recording
        // reached the player whole.
        EXPECT_EQ(entry.toObject()["bytes"].toInteger(), recording.size());
        EXPECT_TRUE(entry.toObject()["played"].toBool());
    }
    EXPECT_EQ(state(8)["statusAlert"].toObject()["title"].toString(), "Added");
    const auto rows = state(13)["remember"].toObject()["rows"].toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject()["name"].toString(), "huge (noun)");
    // The row shows the same cut text as the card, so both are held to the one expected value
    // above.
    EXPECT_EQ(rows[0].toObject()["meaning"].toString(), card["meaning"].toString());

    sqlite3* db = nullptr;
    // The store is read directly, after the app has ended, because the app's own answers show only
    // the cut text. Opened read-only, it cannot be made or changed by the check.
    ASSERT_EQ(sqlite3_open_v2((dataDir + "/remember.sqlite3").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* lengths = nullptr;
    // For text, length() counts characters; the meaning and the Base64 are plain ASCII, so that
    // equals their bytes.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT length(en), length(suk), length(sus) FROM words", -1, &lengths, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(lengths), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(lengths, 0), meaning.size()) << "the meaning is stored whole";
    // Recordings are kept as Base64, four characters for every three bytes, so the encoded size is
    // the one to compare.
    EXPECT_EQ(sqlite3_column_int64(lengths, 1), recording.toBase64().size());
    EXPECT_EQ(sqlite3_column_int64(lengths, 2), recording.toBase64().size());
    // The statement has to go before the connection: sqlite3_close refuses to close while one is
    // still open.
    sqlite3_finalize(lengths);
    sqlite3_close(db);
}

// The app's texts follow the system's language where the app has a translation, and stay as
// written in English otherwise.
TEST_F(AutomationRun, TheTextsAreInTheSystemsLanguage) {
    struct Case {
        const char* locale;
        const char* whatsNew;
        const char* button;
        const char* firstItem;
    };
    // French stands for the languages without a translation, and it has to show the English texts
    // just as the two English locales do.
    const Case cases[] = {
        {"en_US.UTF-8", "What's new", "Let's start", "Fastest learning"},
        {"en_GB.UTF-8", "What's new", "Let's start", "Fastest learning"},
        {"fr_FR.UTF-8", "What's new", "Let's start", "Fastest learning"},
        {"vi_VN.UTF-8", "Có gì mới", "Bắt đầu thôi", "Học nhanh nhất"},
        {"ja_JP.UTF-8", "新機能", "はじめる", "最速の学習"},
        {"ko_KR.UTF-8", "새로운 기능", "시작하기", "가장 빠른 학습"},
        {"zh_CN.UTF-8", "新功能", "开始吧", "最快的学习方式"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // A new folder for each language makes every run a first one; on a shared folder the
        // what's-new sheet would not come up again.
        QTemporaryDir folder;
        RunSetup setup;
        // LC_ALL and LC_MESSAGES would win over LANG if the test's own environment set them, so
        // they are emptied, which counts as unset. LANGUAGE gets the part before the dot:
        // `ja_JP.UTF-8` gives `ja_JP`.
        setup.environment = {QString("LANG=") + c.locale,
                             "LC_ALL=", "LC_MESSAGES=", QString("LANGUAGE=") + QString(c.locale).section('.', 0, 0)};
        const QStringList script{"wait-for loaded", "state"};
        const AppRun run = runApp(script, folder.path(), folder.path(), setup);
        ASSERT_EQ(run.answers.size(), std::size_t(script.size())) << run.errors.toStdString();
        const QJsonObject sheet = run.answers[1]["state"].toObject()["whatsNew"].toObject();
        EXPECT_EQ(sheet["title"].toString(), QString::fromUtf8(c.whatsNew));
        EXPECT_EQ(sheet["button"].toString(), QString::fromUtf8(c.button));
        // One item is enough to show that the list is translated along with the title and the
        // button.
        EXPECT_EQ(sheet["items"].toArray().first().toString(), QString::fromUtf8(c.firstItem));
    }
}

// Rates two saved words, opens the progress and the options from the review, and then launches
// again to see that the ratings outlived the process.
TEST_F(AutomationRun, SavedWordsAreReviewedAndTheirRatingsKept) {
    writePreferences(R"({"onboard_completed": true, "instruction_completed": true})");
    const QStringList script = {
        "wait-for loaded 30",          // 0
        "wait 0.3",                    // 1
        "tap saveButton",              // 2: hello
        "swipe next",                  // 3
        "wait 0.6",                    // 4
        "tap saveButton",              // 5: a catalogue word
        "wait 0.3",                    // 6
        "key Ctrl+2",                  // 7
        "wait 0.5",                    // 8
        "state",                       // 9: two due
        "tap reviewButton",            // 10
        "state",                       // 11: hello, its meaning hidden
        "key Space",                   // 12
        "state",                       // 13: revealed
        "tap goodButton",              // 14
        "key Return",                  // 15
        "key 4",                       // 16
        "state",                       // 17: nothing due now
        "tap closeButton",             // 18
        "wait 0.2",                    // 19
        "state",                       // 20: none due
        "key Ctrl+R",                  // 21
        "state",                       // 22: open again
        "tap progressButton",          // 23
        "state",                       // 24: the progress of the day
        "tap progressCloseButton",     // 25
        "state",                       // 26: back to the review
        "tap optionsButton",           // 27
        "choose Daily reminder: off",  // 28
        "choose 20:00",                // 29
        "state",                       // 30: the reminder on
        "quit",
    };
    const AppRun run = runExpectingOk(script);
    ASSERT_FALSE(HasFailure());
    auto review = [&](int i) { return run.answers[i]["state"].toObject()["review"].toObject(); };

    EXPECT_EQ(review(9)["button"].toString(), "Review (2 due)");
    EXPECT_FALSE(review(9)["open"].toBool());
    // Both words were just saved and have never been rated, so they count as new as well as due.
    EXPECT_EQ(review(9)["new"].toInt(), 2);
    const auto first = review(11);
    EXPECT_TRUE(first["open"].toBool());
    EXPECT_EQ(first["card"].toObject()["word"].toString(), "hello");
    EXPECT_FALSE(first["card"].toObject()["meaningVisible"].toBool());
    EXPECT_FALSE(first["revealed"].toBool());
    // The four ratings of a word never reviewed, each with the time until it would come back. The
    // good one, ten minutes, is used next on hello.
    EXPECT_EQ(first["intervals"].toObject(),
              (QJsonObject{{"again", "1m"}, {"hard", "6m"}, {"good", "10m"}, {"easy", "16d"}}));
    EXPECT_FALSE(run.answers[11]["state"].toObject()["audio"].toArray().isEmpty()) << "the word is pronounced";
    EXPECT_TRUE(review(13)["revealed"].toBool());
    EXPECT_TRUE(review(13)["card"].toObject()["meaningVisible"].toBool());
    // No card is left: hello was rated good and comes back only in ten minutes, and the other word
    // has been rated too.
    EXPECT_EQ(review(17)["card"], QJsonValue());
    EXPECT_EQ(review(17)["message"].toString(), "Nothing to review now");
    // Due in ten minutes: at a time today, or tomorrow when the run is within ten minutes of midnight.
    const QString detail = review(17)["detail"].toString();
    EXPECT_TRUE(detail.startsWith("The next word is due at ") || detail == "The next word is due tomorrow.")
        << detail.toStdString();
    EXPECT_FALSE(review(20)["open"].toBool());
    EXPECT_EQ(review(20)["button"].toString(), "Review (none due)");
    EXPECT_TRUE(review(22)["open"].toBool());
    EXPECT_EQ(run.answers[22]["state"].toObject()["progress"], QJsonValue());
    const auto progress = run.answers[24]["state"].toObject()["progress"].toObject();
    EXPECT_TRUE(progress["open"].toBool());
    // One rating for each of the two words.
    EXPECT_EQ(progress["reviewedToday"].toInt(), 2);
    EXPECT_EQ(progress["dueToday"].toInt(), 0);
    EXPECT_EQ(progress["streak"].toInt(), 1);
    // Null rather than 0, so that nothing to measure is not shown as nothing remembered.
    EXPECT_EQ(progress["retention30"], QJsonValue());  // no word has graduated before today
    const auto perDay = progress["perDay"].toArray();
    // One entry for each of thirty days with today last, so today's two ratings are at the end and
    // the oldest day has none.
    ASSERT_EQ(perDay.size(), 30);
    EXPECT_EQ(perDay.last().toInt(), 2);
    EXPECT_EQ(perDay.first().toInt(), 0);
    // Closing the progress leads back to the review, which is still open underneath.
    EXPECT_EQ(run.answers[26]["state"].toObject()["progress"], QJsonValue());
    EXPECT_TRUE(review(26)["open"].toBool());
    const auto prefs = run.answers[30]["state"].toObject()["prefs"].toObject();
    // Choosing a time from the sheet sets both preferences: the reminder is switched on and the
    // hour is kept as text.
    EXPECT_EQ(prefs["REVIEW_REMINDER"], QJsonValue(true));
    EXPECT_EQ(prefs["REVIEW_REMINDER_TIME"], QJsonValue("20:00"));

    // The ratings are in the list's file for the next launch.
    const AppRun again = runExpectingOk({"wait-for loaded 30", "key Ctrl+2", "wait 0.3", "state", "quit"});
    ASSERT_FALSE(HasFailure());
    const auto later = again.answers[3]["state"].toObject()["review"].toObject();
    EXPECT_EQ(later["new"].toInt(), 0);
    EXPECT_EQ(later["due"].toInt(), 0);
    EXPECT_EQ(later["button"].toString(), "Review (none due)");
}

}  // namespace

// Qt expects an application object for much of what the tests use, so one is made before the first
// test and lives until the last has ended. The core kind is enough, as the windows belong to the
// launched app.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Finds a word by part of its meaning, imports a list and exports the result, following how many
// rows the list has after each step.
TEST_F(AutomationRun, FindImportAndExportByName) {
    writePreferences(R"({"onboard_completed": true, "instruction_completed": true, "LANGUAGE": "JP"})");
    const QString list = home.filePath("list.tsv");
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One line for each outcome of an import: `benefit` has no meaning and is matched in the
        // catalogue, `serendipity` brings its own meaning, and the third line has a meaning but no
        // word and is rejected.
        f.write("benefit\t\nserendipity\t幸運\n\tnothing\n");
    }
    const QString exported = home.filePath("out.csv");
    const QStringList script = {
        "wait-for loaded 30",  // 0
        "key Ctrl+2",          // 1: the remember screen
        "wait 0.3",            // 2
        "tap findButton",      // 3
        "type 分析",           // 4: a Japanese meaning
        "wait 0.5",            // 5
        "state",               // 6: found
        "key Return",          // 7: added
        "wait 0.5",            // 8
        "state",               // 9: "Added", one row
        "key Escape",          // 10: the search closes
        "tap importButton",    // 11
        "file " + list,        // 12
        "wait 0.5",            // 13
        "state",               // 14: the summary
        "choose OK",           // 15
        "tap exportButton",    // 16
        "file " + exported,    // 17
        "wait 0.5",            // 18
        "state",               // 19
        "choose OK",           // 20
        "quit",
    };
    const AppRun run = runExpectingOk(script);
    ASSERT_FALSE(HasFailure());
    // The search, import and export parts of the state all sit under `ownWords` on the remember
    // screen.
    auto own = [&](int i) { return run.answers[i]["state"].toObject()["remember"].toObject()["ownWords"].toObject(); };

    const auto find = own(6)["find"].toObject();
    EXPECT_TRUE(find["open"].toBool());
    EXPECT_EQ(find["query"].toString(), "分析");
    // The query is only the beginning of the meaning 分析する, so a part of it is enough to find the
    // word.
    EXPECT_EQ(find["total"].toInt(), 1);
    EXPECT_EQ(find["results"].toArray()[0].toObject()["name"].toString(), "Analyse (verb)");
    EXPECT_EQ(find["results"].toArray()[0].toObject()["meaning"].toString(), "分析する");
    EXPECT_EQ(run.answers[9]["state"].toObject()["statusAlert"].toObject()["title"].toString(), "Added");
    EXPECT_EQ(run.answers[9]["state"].toObject()["remember"].toObject()["rows"].toArray().size(), 1);

    const auto imported = own(14)["import"].toObject();
    EXPECT_EQ(imported["matched"].toInt(), 1);
    EXPECT_EQ(imported["own"].toInt(), 1);
    EXPECT_EQ(imported["rejected"].toArray().size(), 1);
    EXPECT_EQ(run.answers[14]["state"].toObject()["alert"].toObject()["title"].toString(), "Imported");
    const auto rows = run.answers[14]["state"].toObject()["remember"].toObject()["rows"].toArray();
    // Analyse from the search, then benefit and serendipity from the import, make three; the
    // rejected line adds none.
    ASSERT_EQ(rows.size(), 3);
    // Imported words follow those already there in the order of the file, so the user's own word
    // is the last row.
    EXPECT_EQ(rows[2].toObject()["name"].toString(), "serendipity");
    EXPECT_EQ(rows[2].toObject()["meaning"].toString(), "幸運");

    EXPECT_EQ(own(19)["export"].toObject()["rows"].toInt(), 3);
    QFile out(exported);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = out.readAll().split('\n');
    ASSERT_GE(lines.size(), 6);
    // The meaning column is named after the language in the preferences, set to JP at the start of
    // the test.
    EXPECT_EQ(lines[2], "#columns:Word,Type,UK phonetic,US phonetic,Meaning (Japanese),Example,Due");
    EXPECT_TRUE(lines[3].startsWith("\"Analyse\",\"(v)\""));
    // The user's own word has only a name and a meaning, and its other columns are written as
    // empty quoted fields so that all seven stay in place.
    EXPECT_EQ(lines[5], "\"serendipity\",\"\",\"\",\"\",\"幸運\",\"\",\"\"");
}

// Filters a list of two saved words down to one, then closes the filter again by key.
TEST_F(AutomationRun, TheListIsFilteredByItsKeyAndEscapeGivesItBackWhole) {
    writePreferences(R"({"onboard_completed": true, "instruction_completed": true})");
    const QStringList script = {
        "wait-for loaded 30",  // 0
        "wait 0.3",            // 1
        "tap saveButton",      // 2: hello
        "swipe next",          // 3
        "wait 0.6",            // 4
        "tap saveButton",      // 5: a catalogue word
        "key Ctrl+2",          // 6: the remember screen
        "wait 0.3",            // 7
        "key Ctrl+L",          // 8: the filter opens
        "type HELLO",          // 9
        "wait 0.3",            // 10
        "state",               // 11: one row
        "key Escape",          // 12: the field's, not the window's
        "wait 0.2",            // 13
        "state",               // 14: both rows again
        "quit",
    };
    const AppRun run = runExpectingOk(script);
    ASSERT_FALSE(HasFailure());
    auto remember = [&](int i) { return run.answers[i]["state"].toObject()["remember"].toObject(); };
    const auto filtered = remember(11);
    EXPECT_TRUE(filtered["filter"].toObject()["open"].toBool());
    // The text stays in capitals as typed, while the row it finds is hello: the match ignores
    // case.
    EXPECT_EQ(filtered["filter"].toObject()["text"].toString(), "HELLO");
    // `count` is the number of rows that pass the filter and `total` the number saved, so
    // filtering must leave the total at 2.
    EXPECT_EQ(filtered["count"].toInt(), 1);
    EXPECT_EQ(filtered["total"].toInt(), 2);
    ASSERT_EQ(filtered["rows"].toArray().size(), 1);
    EXPECT_TRUE(filtered["rows"].toArray()[0].toObject()["name"].toString().startsWith("hello", Qt::CaseInsensitive));
    const auto whole = remember(14);
    // Escape closes only the filter. That this `state` is answered at all shows that the window
    // did not close with it.
    EXPECT_FALSE(whole["filter"].toObject()["open"].toBool());
    EXPECT_EQ(whole["count"].toInt(), 2);
    // With every row back there is no message in place of the list.
    EXPECT_TRUE(whole["message"].isNull());
}
