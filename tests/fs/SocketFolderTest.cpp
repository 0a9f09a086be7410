/*
 * Checks which folders count as private enough to hold a socket, and which folder is picked for
 * it. The first test builds one folder per case and asks for a verdict on it, including cases
 * where the folder is fine but something above it is not. The second sets up a runtime, a
 * temporary and a data folder, plants an obstacle, points the environment at them and expects the
 * first usable one in that order, or an empty path. Folders are made under a new root in each
 * round, and the environment is restored when the round ends.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/fs/TempFolder.h"
#include "platform/fs/SocketFolder.h"

using namespace tessary;

namespace {

namespace fs = std::filesystem;

using Folder = tessary::testing::TempFolder;

// Only the last folder gets the mode, and chmod sets it exactly, whatever the umask. Missing
// parents keep their default modes, so a case that cares about a parent makes it first.
fs::path made(const fs::path& folder, mode_t mode) {
    fs::create_directories(folder);
    ::chmod(folder.c_str(), mode);
    return folder;
}

// Sets an environment variable (or unsets it, given nothing) for the life of the object.
class Environment {
public:
    Environment(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied, because setenv may invalidate the pointer getenv returned. A
        // variable that was not set leaves old_ without a value, which the destructor tells apart
        // from an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SocketFolder, OnlyARealFolderOfTheUsersAloneIsPrivate) {
    const uid_t me = ::geteuid();
    struct Case {
        const char* what;
        std::function<std::optional<fs::path>(const Folder&)> make;  // the folder to check; nothing: not here
        uid_t user;
        bool isPrivate;
    };
    const Case cases[] = {
        {"the user's, 0700", [](const Folder& f) { return made(f / "own", 0700); }, me, true},
        {"the user's, written with a trailing slash",
         [](const Folder& f) { return fs::path(made(f / "own", 0700).string() + "/"); }, me, true},
        {"the user's, asked for another user", [](const Folder& f) { return made(f / "own", 0700); }, me + 1, false},
        {"open to the group", [](const Folder& f) { return made(f / "group", 0750); }, me, false},
        {"open to all", [](const Folder& f) { return made(f / "all", 0777); }, me, false},
        {"a link to a private folder",
         [](const Folder& f) {
             fs::create_directory_symlink(made(f / "target", 0700), f / "link");
             return f / "link";
         },
         me, false},
        {"a link to a private folder, with a trailing slash",
         [](const Folder& f) {
             fs::create_directory_symlink(made(f / "target", 0700), f / "link");
             // With a trailing slash the system resolves the link, so lstat would report the
             // private target. The answer must be no all the same, as it is without the slash.
             return fs::path((f / "link").string() + "/");
         },
         me, false},
        {"a file",
         [](const Folder& f) {
             const fs::path file = f / "file";
             ::close(::open(file.c_str(), O_CREAT | O_WRONLY, 0600));
             return file;
         },
         me, false},
        {"missing", [](const Folder& f) { return f / "missing"; }, me, false},
        {"relative", [](const Folder&) { return fs::path("relative"); }, me, false},
        {"in a folder others may write",
         [](const Folder& f) {
             // The inner folder is 0700, but whoever may write to its parent could rename it and
             // put another in its place.
             made(f / "shared", 0777);
             return made(f / "shared" / "own", 0700);
         },
         me, false},
        {"below a folder others may write",
         [](const Folder& f) {
             made(f / "shared", 0777);
             // The direct parent is harmless at 0755; the open folder is one level higher, so
             // looking only at the parent would accept this.
             made(f / "shared" / "mine", 0755);
             return made(f / "shared" / "mine" / "own", 0700);
         },
         me, false},
        {"in a sticky folder others may write, like /tmp",
         [](const Folder& f) {
             // The sticky bit keeps others from renaming or removing entries they do not own, so
             // here the 0777 parent is acceptable.
             made(f / "sticky", 01777);
             return made(f / "sticky" / "own", 0700);
         },
         me, true},
        {"another user's (as root)",
         [](const Folder& f) -> std::optional<fs::path> {
             const fs::path folder = made(f / "theirs", 0700);
             // Giving a folder away needs root; otherwise no path is returned and the case is
             // skipped.
             if (::geteuid() != 0 || ::chown(folder.c_str(), 65534, 65534) != 0) return std::nullopt;
             return folder;
         },
         me, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Folder folder;
        const auto path = c.make(folder);
        if (!path) {
            std::cout << "skipped (needs root): " << c.what << "\n";
            continue;
        }
        EXPECT_EQ(isPrivateSocketFolder(*path, c.user), c.isPrivate);
    }
}

TEST(SocketFolder, TheRuntimeFolderElseOneOfOursInTheTemporaryFolderElseOneInTheDataFolder) {
    const uid_t me = ::geteuid();
    // The folder's name carries the user's id, for example "tessary-1000" for uid 1000, so the
    // cases can plant something at exactly that name.
    const std::string mine = "tessary-" + std::to_string(me);
    enum class Where { Runtime, Temporary, Data, None };
    struct Case {
        const char* what;
        std::function<void(const Folder&)> plant;
        bool runtimeSet;
        uid_t user;
        // A limit of 1 leaves no room for any of the three folders, so an empty path is expected;
        // 4096 is there to keep length out of the other cases.
        std::size_t longest;
        Where where;
    };
    // Something unsuitable at our name in the temporary folder must be passed over in favour of
    // "run" in the data folder, not repaired or used. In the last case the user is me + 1, who
    // owns none of the folders.
    const Case cases[] = {
        {"a private runtime folder", [](const Folder&) {}, true, me, 4096, Where::Runtime},
        {"no runtime folder", [](const Folder&) {}, false, me, 4096, Where::Temporary},
        {"a runtime folder open to others", [](const Folder& f) { ::chmod((f / "runtime").c_str(), 0755); }, true, me,
         4096, Where::Temporary},
        {"folders too long for a socket's path", [](const Folder&) {}, true, me, 1, Where::None},
        {"ours in the temporary folder already", [&](const Folder& f) { made(f / "tmp" / mine, 0700); }, false, me,
         4096, Where::Temporary},
        {"a folder open to all planted in the temporary folder", [&](const Folder& f) { made(f / "tmp" / mine, 0777); },
         false, me, 4096, Where::Data},
        {"a link planted in the temporary folder",
         [&](const Folder& f) { fs::create_directory_symlink(made(f / "elsewhere", 0700), f / "tmp" / mine); }, false,
         me, 4096, Where::Data},
        {"a file planted in the temporary folder",
         [&](const Folder& f) { ::close(::open((f / "tmp" / mine).c_str(), O_CREAT | O_WRONLY, 0600)); }, false, me,
         4096, Where::Data},
        {"every folder another user's", [](const Folder&) {}, true, me + 1, 4096, Where::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Folder root;
        const fs::path runtime = made(root / "runtime", 0700);
        const fs::path temporary = made(root / "tmp", 0700);
        const fs::path data = made(root / "data", 0700);
        c.plant(root);
        // These need names: an unnamed object would restore the variable at the end of its own
        // statement, before socketFolder reads it.
        const Environment xdg("XDG_RUNTIME_DIR", c.runtimeSet ? std::optional(runtime.string()) : std::nullopt);
        const Environment tmp("TMPDIR", temporary.string());
        const fs::path chosen = socketFolder(data, c.user, c.longest);
        const fs::path expected = c.where == Where::Runtime     ? runtime
                                  : c.where == Where::Temporary ? temporary / ("tessary-" + std::to_string(c.user))
                                  : c.where == Where::Data      ? data / "run"
                                                                : fs::path();
        EXPECT_EQ(chosen, expected);
        if (!chosen.empty()) {
            struct stat info {};
            // lstat does not follow links, so the chosen path must itself have mode 0700. It must
            // also exist by now, though most cases made no such folder in the temporary or data
            // folder.
            ASSERT_EQ(::lstat(chosen.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0700u);
        }
    }
}

}  // namespace
