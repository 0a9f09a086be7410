/*
 * Runs the file and folder functions against real entries on disk and checks the results with
 * plain stream and stat calls. The writing and appending tests share one table of intruders,
 * things planted where our file should be, next to a file called victim whose bytes must not
 * change. The folder tests set modes, owners and groups and expect a refusal whose text names the
 * right reason. Most tests loop over a table of cases with a new temporary folder per round, so
 * one case cannot disturb the next, and SCOPED_TRACE puts the case's name into a failure. Cases
 * that need root or a suitable group are skipped with a printed line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "tests/fs/TempFolder.h"
#include "platform/fs/PrivateFolder.h"
#include "platform/fs/SafeFiles.h"

using namespace tessary;

namespace {

namespace fs = std::filesystem;

using Folder = tessary::testing::TempFolder;

// A file that cannot be opened also gives an empty string, so an empty result does not prove that
// the file exists.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The unnamed stream is closed at the end of the statement, so the bytes are in the file when this
// returns. Existing contents are cut off first.
void put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Counts direct entries only. A link counts as one entry even when it dangles, so a forgotten
// temporary file shows up as one too many.
std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// What can stand in the place of one of our files.
struct Intruder {
    const char* what;
    // The place must still be empty when this runs, because creating a link or a FIFO fails on an
    // existing name.
    std::function<void(const Folder&, const fs::path& place)> plant;
};
// Planting adds one entry and leaves "nowhere" missing, so a write that followed the dangling link
// would give itself away by creating it. The ASSERT in the FIFO row leaves only the lambda, not
// the test that called it.
const Intruder kIntruders[] = {
    {"a link to someone else's file",
     [](const Folder& f, const fs::path& place) { fs::create_symlink(f / "victim", place); }},
    {"a dangling link", [](const Folder& f, const fs::path& place) { fs::create_symlink(f / "nowhere", place); }},
    {"a FIFO", [](const Folder&, const fs::path& place) { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); }},
    {"a folder", [](const Folder&, const fs::path& place) { fs::create_directory(place); }},
    {"a link to a device", [](const Folder&, const fs::path& place) { fs::create_symlink("/dev/null", place); }},
};

// The same path is written three times: as a new file, then with longer contents, then with none,
// so bytes surviving from an earlier round would show in the comparison.
TEST(AtomicFileWriter, ReplacesAFileWholeAndPrivately) {
    Folder folder;
    const fs::path file = folder / "prefs.json";
    for (const std::string contents : {"first", "second, longer than the first", ""}) {
        EXPECT_EQ(replaceFileContents(file, contents), std::nullopt);
        EXPECT_EQ(bytesOf(file), contents);
    }
    // The last contents were empty, which a missing file would match too; this stat proves that
    // the file is there.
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
        // The inner block ends the writer's life without a commit, so its destructor has to clean
        // up. Until then the new bytes sit in the temporary file and the target keeps "old".
        AtomicFileWriter writer(file);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write(std::string(100000, 'x')));
        EXPECT_TRUE(fs::exists(writer.temporaryPath()));
        EXPECT_EQ(bytesOf(file), "old");
    }  // dropped without commit
    EXPECT_EQ(bytesOf(file), "old");
    // One entry is the target alone: the temporary file seen inside the block is gone.
    EXPECT_EQ(entries(folder.path()), 1u);

    // A new writer for the same path works after the dropped one, and its separate writes end up
    // joined in order.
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
        // symlink_status looks at the link itself. Comparing the type before and after shows
        // whether the intruder was replaced by a regular file.
        const auto before = fs::symlink_status(file).type();
        const auto problem = replaceFileContents(file, "ours");
        // This has to be an ASSERT, because the next line dereferences the problem.
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(file.string()), std::string::npos) << *problem;
        EXPECT_EQ(bytesOf(folder / "victim"), "not yours");
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        EXPECT_FALSE(fs::exists(folder / "nowhere"));
        // The two entries are the victim and the intruder.
        EXPECT_EQ(entries(folder.path()), 2u) << "no temporary file is left";
    }
}

// Opening and writing succeed because nothing stands at the path yet. The link appears only
// afterwards, so a check made in open() alone would miss it; commit() has to look again.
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
    // The victim and the link are left. The writer is still alive here, so the failed commit
    // itself must have removed the temporary file, not the destructor.
    EXPECT_EQ(entries(folder.path()), 2u);
}

TEST(AppendToFile, AppendsToOurFileOnly) {
    Folder folder;
    const fs::path log = folder / "analytics.jsonl";
    // The first call creates the log and the second must add to it: truncating would leave only
    // "two\n".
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
        // Without a value the read must be refused, and only then is the problem below compared.
        std::optional<std::string> bytes;
        ReadProblem problem;
    };
    // The limit is 100 bytes, so the file of 101 is one too many. The FIFO has no writer, so a
    // plain open for reading would wait, and a read that followed the link to /dev/zero would find
    // no end of file.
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
    // Neither "new" nor "tessary" exists yet, so the call has to create both levels.
    const fs::path fresh = folder / "new" / "tessary";
    EXPECT_EQ(ensurePrivateFolder(fresh), std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(ensurePrivateFolder(fresh), std::nullopt) << "an existing private folder is fine";

    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> make;  // false: cannot be arranged here
        // Text the refusal must contain, so that a folder refused for some other reason still
        // fails the test.
        const char* mentions;
    };
    // The modes are set with chmod because the umask would take bits away from a mode given at
    // creation. The sticky row is refused as well: that bit limits removing and renaming, but
    // others can still add entries.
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
             // The root check comes first, so chown is not even tried by an ordinary user and the
             // case reports itself as skipped.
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
        // The case's name doubles as the folder's name, except for the case that needs an empty
        // path. A merely missing folder would be created, as fresh was above, and not refused.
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

// The users of each group as the plain files list them, read here by hand: each group's listed
// members and the accounts that have it as their primary group.
std::map<gid_t, std::set<uid_t>> usersOfEachGroup() {
    // getline gives no last field after a closing colon, so it is added by hand. "staff:x:50:"
    // splits into "staff", "x" and "50", and the extra empty field makes four; without it the size
    // check below would drop a group that lists no members.
    auto fields = [](const std::string& line) {
        std::vector<std::string> out;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ':');) out.push_back(field);
        if (!line.empty() && line.back() == ':') out.emplace_back();
        return out;
    };
    // The passwd file must be read first, because the group file lists members by name and they
    // are looked up here.
    std::map<std::string, uid_t> uids;
    std::map<gid_t, std::set<uid_t>> users;
    std::ifstream passwd("/etc/passwd");
    for (std::string line; std::getline(passwd, line);) {
        const auto f = fields(line);
        if (f.size() < 4) continue;
        uids[f[0]] = static_cast<uid_t>(std::stoul(f[2]));
        // A line starting "ann:x:1000:100:" puts user 1000 into group 100, her primary group, even
        // if the group file does not list her there.
        users[static_cast<gid_t>(std::stoul(f[3]))].insert(static_cast<uid_t>(std::stoul(f[2])));
    }
    std::ifstream group("/etc/group");
    for (std::string line; std::getline(group, line);) {
        const auto f = fields(line);
        if (f.size() < 4) continue;
        // Indexing creates an empty set for a group without members, so such a group is still
        // checked, and it keeps the primary users added above.
        auto& members = users[static_cast<gid_t>(std::stoul(f[2]))];
        std::stringstream names(f[3]);
        // A listed name with no passwd line is entered as uid -1, so the group counts as having
        // somebody else in it.
        for (std::string name; std::getline(names, name, ',');)
            if (!name.empty()) members.insert(uids.contains(name) ? uids[name] : static_cast<uid_t>(-1));
    }
    return users;
}

TEST(PrivateFolder, AGroupHoldsOnlyTheUserWhenNoOtherAccountIsInIt) {
    const uid_t me = ::geteuid();
    const auto users = usersOfEachGroup();
    // With an empty map the loop below would check nothing and the test would pass.
    ASSERT_FALSE(users.empty());
    for (const auto& [gid, members] : users) {
        SCOPED_TRACE("gid " + std::to_string(gid));
        // all_of is true for an empty set, so a group with no users at all is expected to count as
        // holding only this user.
        const bool alone = std::all_of(members.begin(), members.end(), [&](uid_t u) { return u == me; });
        EXPECT_EQ(groupHoldsOnly(gid, me), alone);
    }
}

TEST(PrivateFolder, GroupWritableFoldersAreRefusedUnlessTheGroupIsTheUsersAlone) {
    const uid_t me = ::geteuid();
    std::optional<gid_t> shared, mine;
    for (const auto& [gid, members] : usersOfEachGroup()) {
        const bool others = std::any_of(members.begin(), members.end(), [&](uid_t u) { return u != me; });
        if (others && !shared) shared = gid;
        // An empty group has no others either, so membership is asked for explicitly. Both choices
        // keep the first match in gid order and stay empty if there is none, which skips their
        // cases.
        if (!others && members.contains(me) && !mine) mine = gid;
    }
    struct Case {
        const char* what;
        std::optional<gid_t> group;
        mode_t mode;
        bool refused;
    };
    // What matters is the group's write bit, 020. It is set in 0770 and 0730 and clear in 0750,
    // which is therefore accepted even for a shared group.
    const Case cases[] = {
        {"0770, a group with other users", shared, 0770, true},
        {"0730, a group with other users", shared, 0730, true},
        {"0750, a group with other users", shared, 0750, false},
        {"0770, the user's own group", mine, 0770, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const fs::path place = folder / "data";
        fs::create_directory(place);
        // Only root, or a member of the group, may give a folder to it.
        if (!c.group || ::chown(place.c_str(), me, *c.group) != 0) {
            std::cout << "skipped (no such group to give the folder to here): " << c.what << "\n";
            continue;
        }
        ASSERT_EQ(::chmod(place.c_str(), c.mode), 0);
        const auto problem = ensurePrivateFolder(place);
        EXPECT_EQ(bool(problem), c.refused) << problem.value_or("");
        if (problem) {
            EXPECT_NE(problem->find("group"), std::string::npos) << *problem;
        }
    }
}

TEST(PrivateFolder, AFolderBelowOneOthersMayWriteToIsRefusedUnlessThatOneIsSticky) {
    struct Case {
        const char* what;
        // Mode of the parent folder. The data folder itself is 0700 in all the cases, so a refusal
        // can only come from what lies above it.
        mode_t above;
        bool throughLink;  // the data folder named through a link to its real parent
        bool refused;
    };
    const Case cases[] = {
        {"writable by others", 0777, false, true},
        {"writable by others, reached through a link", 0777, true, true},
        {"writable by others, sticky", 01777, false, false},
        {"writable by its group only", 0770, false, false},
        {"private, reached through a link", 0700, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const fs::path open = folder / "open";
        fs::create_directories(open / "data");
        ASSERT_EQ(::chmod((open / "data").c_str(), 0700), 0);
        ASSERT_EQ(::chmod(open.c_str(), c.above), 0);
        fs::path data = open / "data";
        if (c.throughLink) {
            // The path now runs through "link", whose own parent is the private temporary folder.
            // The check must judge the real parent, "open", or the 0777 case would slip by.
            fs::create_symlink(open, folder / "link");
            data = folder / "link" / "data";
        }
        const auto problem = ensurePrivateFolder(data);
        EXPECT_EQ(bool(problem), c.refused) << problem.value_or("");
        if (problem) {
            EXPECT_NE(problem->find("folder above"), std::string::npos) << *problem;
        }
    }
}

TEST(PrivateFolder, FoldersAreMadePrivateUnderAnyUmask) {
    for (mode_t mask : {0000, 0022, 0077}) {
        SCOPED_TRACE(mask);
        Folder folder;
        // The umask belongs to the whole process. It is put back before any expectation, since a
        // failing ASSERT returns early and would leave it changed for later tests.
        const mode_t previous = ::umask(mask);
        const auto problem = ensurePrivateFolder(folder / "a" / "b");
        const auto made = makePrivateFolders(folder / "c" / "d");
        ::umask(previous);
        EXPECT_EQ(problem, std::nullopt);
        EXPECT_EQ(made, std::nullopt);
        // The folders created on the way, "a" and "c", must be as private as the last ones.
        for (const char* path : {"a", "a/b", "c", "c/d"}) {
            struct stat info {};
            ASSERT_EQ(::stat((folder / path).c_str(), &info), 0) << path;
            // The mask 07777 also covers the setuid, setgid and sticky bits, so none of them may
            // be set.
            EXPECT_EQ(info.st_mode & 07777, 0700u) << path;
        }
    }
}

TEST(SafeFiles, NewFilesAreTheUsersAloneUnderAnyUmask) {
    // A file created with the usual 0666 would come out as 0666 under the first mask and 0644
    // under the second, so both would fail the 0600 check below.
    for (mode_t mask : {0000, 0022}) {
        SCOPED_TRACE(mask);
        Folder folder;
        const mode_t previous = ::umask(mask);
        const auto replaced = replaceFileContents(folder / "replaced", "x");
        const auto appended = appendToFile(folder / "appended", "x");
        ::umask(previous);
        EXPECT_EQ(replaced, std::nullopt);
        EXPECT_EQ(appended, std::nullopt);
        for (const char* name : {"replaced", "appended"}) {
            struct stat info {};
            ASSERT_EQ(::stat((folder / name).c_str(), &info), 0) << name;
            EXPECT_EQ(info.st_mode & 07777, 0600u) << name;
        }
    }
}

}  // namespace
