#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/fs/PrivateFolder.h"
#include "platform/fs/SafeFiles.h"

using namespace tessary;

namespace {

namespace fs = std::filesystem;

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "tessary-fs-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// What can stand in the place of one of our files.
struct Intruder {
    const char* what;
    std::function<void(const Folder&, const fs::path& place)> plant;
};
const Intruder kIntruders[] = {
    {"a link to someone else's file",
     [](const Folder& f, const fs::path& place) { fs::create_symlink(f / "victim", place); }},
    {"a dangling link", [](const Folder& f, const fs::path& place) { fs::create_symlink(f / "nowhere", place); }},
    {"a FIFO", [](const Folder&, const fs::path& place) { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); }},
    {"a folder", [](const Folder&, const fs::path& place) { fs::create_directory(place); }},
    {"a link to a device", [](const Folder&, const fs::path& place) { fs::create_symlink("/dev/null", place); }},
};

TEST(AtomicFileWriter, ReplacesAFileWholeAndPrivately) {
    Folder folder;
    const fs::path file = folder / "prefs.json";
    for (const std::string contents : {"first", "second, longer than the first", ""}) {
        EXPECT_EQ(replaceFileContents(file, contents), std::nullopt);
        EXPECT_EQ(bytesOf(file), contents);
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(entries(folder.path()), 1u) << "no temporary file is left";
}

TEST(AtomicFileWriter, UnfinishedWriteLeavesTheOldContents) {
    Folder folder;
    const fs::path file = folder / "copy.json";
    put(file, "old");
    {
        AtomicFileWriter writer(file);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write(std::string(100000, 'x')));
        EXPECT_TRUE(fs::exists(writer.temporaryPath()));
        EXPECT_EQ(bytesOf(file), "old");
    }  // dropped without commit
    EXPECT_EQ(bytesOf(file), "old");
    EXPECT_EQ(entries(folder.path()), 1u);

    AtomicFileWriter streamed(file);
    ASSERT_TRUE(streamed.open());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(streamed.write("part" + std::to_string(i) + ";"));
    ASSERT_TRUE(streamed.commit());
    EXPECT_EQ(bytesOf(file), "part0;part1;part2;");
}

TEST(AtomicFileWriter, NeverWritesThroughWhatStandsInPlaceOfTheFile) {
    for (const auto& intruder : kIntruders) {
        SCOPED_TRACE(intruder.what);
        Folder folder;
        put(folder / "victim", "not yours");
        const fs::path file = folder / "messaging-token";
        intruder.plant(folder, file);
        const auto before = fs::symlink_status(file).type();
        const auto problem = replaceFileContents(file, "ours");
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(file.string()), std::string::npos) << *problem;
        EXPECT_EQ(bytesOf(folder / "victim"), "not yours");
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        EXPECT_FALSE(fs::exists(folder / "nowhere"));
        EXPECT_EQ(entries(folder.path()), 2u) << "no temporary file is left";
    }
}

TEST(AtomicFileWriter, LinkPlantedWhileWritingIsRefusedAtCommit) {
    Folder folder;
    put(folder / "victim", "not yours");
    const fs::path file = folder / "catalogue.json";
    AtomicFileWriter writer(file);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write("ours"));
    fs::create_symlink(folder / "victim", file);
    EXPECT_FALSE(writer.commit());
    EXPECT_NE(writer.error().find("symbolic link"), std::string::npos) << writer.error();
    EXPECT_EQ(bytesOf(folder / "victim"), "not yours");
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(entries(folder.path()), 2u);
}

TEST(AppendToFile, AppendsToOurFileOnly) {
    Folder folder;
    const fs::path log = folder / "analytics.jsonl";
    EXPECT_EQ(appendToFile(log, "one\n"), std::nullopt);
    EXPECT_EQ(appendToFile(log, "two\n"), std::nullopt);
    EXPECT_EQ(bytesOf(log), "one\ntwo\n");

    for (const auto& intruder : kIntruders) {
        SCOPED_TRACE(intruder.what);
        Folder here;
        put(here / "victim", "not yours");
        const fs::path place = here / "analytics.jsonl";
        intruder.plant(here, place);
        // A FIFO with no reader would block a plain open for writing: this returns at once.
        EXPECT_TRUE(appendToFile(place, "event\n"));
        EXPECT_EQ(bytesOf(here / "victim"), "not yours");
        EXPECT_FALSE(fs::exists(here / "nowhere"));
    }
}

TEST(ReadRegularFile, ReadsFilesAndRefusesEverythingElseWithoutBlocking) {
    Folder folder;
    put(folder / "victim", "linked contents");
    put(folder / "plain", "contents");
    EXPECT_EQ(readRegularFile(folder / "plain", 100).bytes, "contents");

    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::size_t limit;
        std::optional<std::string> bytes;
        ReadProblem problem;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, 100, std::nullopt, ReadProblem::missing},
        {"a link to a file", [&](const fs::path& p) { fs::create_symlink(folder / "victim", p); }, 100, std::nullopt,
         ReadProblem::notRegular},
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, 100, std::nullopt, ReadProblem::notRegular},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, 100, std::nullopt,
         ReadProblem::notRegular},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, 100, std::nullopt, ReadProblem::notRegular},
        {"too large", [](const fs::path& p) { put(p, std::string(101, 'x')); }, 100, std::nullopt,
         ReadProblem::tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder here;
        const fs::path place = here / "preferences.json";
        c.make(place);
        const ReadResult result = readRegularFile(place, c.limit);
        EXPECT_EQ(result.bytes, c.bytes);
        if (!c.bytes) {
            EXPECT_EQ(result.problem, c.problem);
            EXPECT_FALSE(result.error.empty());
        }
    }
}

TEST(PrivateFolder, IsMadePrivateAndForeignOrOpenFoldersAreRefused) {
    Folder folder;
    const fs::path fresh = folder / "new" / "tessary";
    EXPECT_EQ(ensurePrivateFolder(fresh), std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(ensurePrivateFolder(fresh), std::nullopt) << "an existing private folder is fine";

    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> make;  // false: cannot be arranged here
        const char* mentions;
    };
    const Case cases[] = {
        {"writable by everyone",
         [](const fs::path& p) {
             fs::create_directory(p);
             return ::chmod(p.c_str(), 0777) == 0;
         },
         "other users"},
        {"writable by everyone, sticky",
         [](const fs::path& p) {
             fs::create_directory(p);
             return ::chmod(p.c_str(), 01777) == 0;
         },
         "other users"},
        {"another user's",
         [](const fs::path& p) {
             fs::create_directory(p);
             return ::geteuid() == 0 && ::chown(p.c_str(), 65534, 65534) == 0;
         },
         "another user"},
        {"a file",
         [](const fs::path& p) {
             put(p, "x");
             return true;
         },
         "not a folder"},
        {"no folder at all", [](const fs::path&) { return true; }, "no folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path place = std::string(c.what) == "no folder at all" ? fs::path() : folder / c.what;
        if (!c.make(place)) {
            std::cout << "skipped (needs root): " << c.what << "\n";
            continue;
        }
        const auto problem = ensurePrivateFolder(place);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.mentions), std::string::npos) << *problem;
    }
}

}  // namespace
