/*
 * Tests importing and exporting the player's own word list through files, mostly by way of the
 * bar's buttons and the real file dialog. Each transfer ends in an alert, which the helpers close
 * and whose title they return; the details are then read from the screen's import and export
 * state. Failed imports are held to leaving the store's bytes on disk unchanged, and a failed
 * export to leaving the target alone.
 */
#include <fstream>

#include "Controllers/Remember/Own/ExportAction.h"
#include "Controllers/Remember/Own/ImportAction.h"
#include "Controllers/Remember/Own/OwnWordsWorker.h"
#include "tests/remember/OwnWordsFixture.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

class OwnWordsTransferTest : public OwnWordsFixture {
protected:
    // Binary mode keeps line ends and odd bytes as given. The stream is a temporary, so the file
    // is flushed and closed before the path is returned.
    std::filesystem::path writeFile(const std::string& name, const std::string& bytes) {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The store's file and its log, byte for byte.
    std::string storeBytes() {
        // Pending writes must be on disk first, or a change could slip past the comparison.
        waitForDisk(file);
        std::string bytes = fileBytes(file);
        // A change can sit in the write-ahead log before it reaches the main file, so comparing
        // the main file alone could miss it.
        const std::filesystem::path log = file.string() + "-wal";
        if (std::filesystem::exists(log)) bytes += fileBytes(log);
        return bytes;
    }
    // Imports `path` through the Import button and the file dialog; the alert's title.
    QString importThroughDialog(const std::filesystem::path& path, QString* message = nullptr) {
        // The order matters: the click opens the dialog, answering it starts the import, and the
        // alert has to be closed because it holds the keys until it is gone.
        click(ownBar->importButton());
        if (!answerFileDialog(path)) return "(no dialog)";
        return takeAlert(message);
    }
    QString exportThroughDialog(const std::filesystem::path& path, QString* message = nullptr) {
        click(ownBar->exportButton());
        if (!answerFileDialog(path)) return "(no dialog)";
        return takeAlert(message);
    }
};

TEST_F(OwnWordsTransferTest, ImportsGoodFilesAndSumsThemUp) {
    makeScreen();
    // The cases share one store and build on each other. In own.tsv serendipity brings its own
    // meaning (own 1), dog is there from header.csv (already 1), and the line without a word is
    // rejected (1). In bom.csv the byte order mark must be dropped for run to match, and
    // unknownword has neither a catalogue entry nor a meaning.
    const struct {
        const char* name;
        std::string bytes;
        // `added` is the sum of `matched`, found in the catalogue, and `own`, kept with the file's
        // meaning.
        int added, matched, own, already, rejected;
    } cases[] = {
        {"header.csv", "Word,Meaning\nDOG,\ncat,\"ignored, the catalogue's is kept\"\n", 2, 2, 0, 0, 0},
        {"own.tsv", "serendipity\tluck in finding things\ndog\t\n\tno word\n", 1, 0, 1, 1, 1},
        {"bom.csv",
         "\xEF\xBB\xBF"
         "run\r\nunknownword\r\n",
         1, 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        QString message;
        EXPECT_EQ(importThroughDialog(writeFile(c.name, c.bytes), &message), "Imported") << c.name;
        const QJsonObject state = importState();
        EXPECT_EQ(state["added"].toInt(), c.added) << c.name << ": " << message.toStdString();
        EXPECT_EQ(state["matched"].toInt(), c.matched) << c.name;
        EXPECT_EQ(state["own"].toInt(), c.own) << c.name;
        EXPECT_EQ(state["alreadyPresent"].toInt(), c.already) << c.name;
        EXPECT_EQ(state["rejected"].toArray().size(), c.rejected) << c.name;
        EXPECT_TRUE(state["problem"].isNull()) << c.name;
    }
    // 2, 1 and 1 words added make the four names, listed in the order they came in.
    ASSERT_TRUE(settle([&] { return names().size() == 4; }));
    EXPECT_EQ(names(), (QStringList{"dog (noun)", "cat (noun)", "serendipity", "run (verb)"}));
    EXPECT_EQ(meanings()[2], "luck in finding things");
}

TEST_F(OwnWordsTransferTest, ABadFileSaysWhyAndLeavesTheStoreAsItWas) {
    // Starts with a word in the store, so that a wrongly emptied list would show as well.
    player->add(catalogue[0]);
    makeScreen();
    // Taken once the screen exists, so anything written on opening is already counted.
    const std::string before = storeBytes();
    // The PNG bytes contain zeros, hence the explicit length of 16. big.csv is one byte over the
    // limit. quote.csv has a good first line, dog, which must not be added either: a file is taken
    // whole or not at all.
    const struct {
        const char* name;
        std::string bytes;
        // The alert shows this text with "Nothing was changed." on a second line; the import state
        // holds it alone.
        const char* problem;
    } cases[] = {
        {"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "The file is not text."},
        {"latin1.csv", "caf\xE9,coffee\n", "The file is not UTF-8 text (line 1)."},
        {"utf16.csv",
         "\xFF\xFE"
         "d\0o\0g\0",
         "The file is UTF-16 text; save it as UTF-8."},
        {"big.csv", std::string(OwnWordsWorker::kMaxImportBytes + 1, 'a'), "The file is too big (more than 4 MB)."},
        {"blank.csv", "\n\n  \n", "The file has no words."},
        {"unusable.csv", "zyzzyva\n,\n",
         "The file has no usable line. Line 1: not in the catalogue, and no meaning given."},
        {"quote.csv", "dog\n\"cat,x\n", "A quote opened on line 2 is never closed."},
    };
    for (const auto& c : cases) {
        QString message;
        EXPECT_EQ(importThroughDialog(writeFile(c.name, c.bytes), &message), "Not imported") << c.name;
        EXPECT_EQ(message, QString::fromStdString(std::string(c.problem) + "\nNothing was changed.")) << c.name;
        EXPECT_EQ(importState()["problem"].toString(), c.problem) << c.name;
        EXPECT_EQ(storeBytes(), before) << c.name;
    }
    // A path that is no file: straight to the import, as the dialog takes only files.
    ownBar->importAction()->importFile(dir / "missing.csv");
    EXPECT_EQ(takeAlert(), "Not imported");
    EXPECT_EQ(importState()["problem"].toString(), "The file does not exist.");
    ownBar->importAction()->importFile(dir.path());
    EXPECT_EQ(takeAlert(), "Not imported");
    EXPECT_EQ(importState()["problem"].toString(), "That is not a file.");
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(names(), QStringList{"cat (noun)"});
}

TEST_F(OwnWordsTransferTest, ExportThenImportGivesTheSameList) {
    Word own;
    own.setId("own:serendipity");
    own.setName("Serendipity");
    own.setType("(n)");
    // The comma and the quotes force the export to quote the field and to double the quotes inside
    // it.
    own.setEn("luck, \"happy\" chance");
    own.setEg("two\nlines");
    player->add(catalogue[2]);
    player->add(own);
    player->add(catalogue[4]);
    makeScreen();

    const auto path = dir / "exported.csv";
    QString message;
    EXPECT_EQ(exportThroughDialog(path, &message), "Exported");
    EXPECT_EQ(message, QString::fromStdString("3 words written to " + path.string() + "."));
    EXPECT_EQ(exportState()["rows"].toInt(), 3);
    // Compared byte for byte because other programs read this format. There is no id column, and
    // the line break in the example has become a space.
    EXPECT_EQ(fileBytes(path),
              "#separator:Comma\n#html:false\n"
              "#columns:Word,Type,UK phonetic,US phonetic,Meaning (English),Example,Due\n"
              "\"dog\",\"(n)\",\"/dog/\",\"/dog/\",\"a domestic animal that barks\",\"an example with dog\",\"\"\n"
              "\"Serendipity\",\"(n)\",\"\",\"\",\"luck, \"\"happy\"\" chance\",\"two lines\",\"\"\n"
              "\"quick\",\"(adj)\",\"/quick/\",\"/quick/\",\"fast\",\"an example with quick\",\"\"\n");

    // Otherwise the import would find all three words already present and add nothing.
    player->removeAll();
    ASSERT_TRUE(settle([&] { return names().isEmpty(); }));
    EXPECT_EQ(importThroughDialog(path), "Imported");
    // dog and quick are found in the catalogue again; Serendipity is not and comes back from the
    // file's own columns.
    EXPECT_EQ(importState()["matched"].toInt(), 2);
    EXPECT_EQ(importState()["own"].toInt(), 1);
    ASSERT_EQ(player->all().count(), 3u);
    EXPECT_EQ(player->all().at(0), catalogue[2]);
    Word ownBack = own;
    ownBack.setEg("two lines");  // one note a line: the line break went in the file
    EXPECT_EQ(player->all().at(1), ownBack);
    EXPECT_EQ(player->all().at(2), catalogue[4]);
}

TEST_F(OwnWordsTransferTest, ExportNeverWritesThroughALink) {
    player->add(catalogue[0]);
    makeScreen();
    const auto target = writeFile("someone-elses.txt", "keep me");
    const auto link = dir / "link.csv";
    std::filesystem::create_symlink(target, link);
    ownBar->exportAction()->exportTo(link);
    EXPECT_EQ(takeAlert(), "Not exported");
    EXPECT_FALSE(exportState()["problem"].toString().isEmpty());
    EXPECT_EQ(fileBytes(target), "keep me");
    // Checked as well as the target, since replacing the link with a new file would leave the
    // target intact and still destroy the link.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace

namespace {

TEST_F(OwnWordsTransferTest, TheKeysReachImportAndExport) {
    makeScreen();
    // Ctrl+I and Ctrl+E open their dialogs; the bar's controls are tab stops.
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(answerFileDialog(writeFile("keys.csv", "dog\n")));
    EXPECT_EQ(takeAlert(), "Imported");
    EXPECT_EQ(importState()["matched"].toInt(), 1);
    // The window is in front again once the dialog has gone, as a desktop's window manager does.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The dialog and the alert took the focus, and the shortcut is sent to the table again.
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(answerFileDialog(dir / "keys-out.csv"));
    EXPECT_EQ(takeAlert(), "Exported");
    // The one row is the dog imported above.
    EXPECT_EQ(exportState()["rows"].toInt(), 1);
    // A focus policy is a set of flags, so only the tab bit is compared and a button may accept
    // clicks too.
    for (QPushButton* button : {ownBar->findButton(), ownBar->importButton(), ownBar->exportButton()})
        EXPECT_EQ(button->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << button->objectName().toStdString();
}

}  // namespace
