/*
 * Gives store tests their scaffolding: throwaway folders, sample words, raw file access and waits
 * on background work. A test builds paths inside a TempDir, saves words made by sampleWord, then
 * compares names or bytes with what it expects. No state is shared between the helpers beyond the
 * files themselves.
 */
#include "tests/store/StoreTestSupport.h"

#include "platform/store/StoreFile.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessary::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessary-store-XXXXXX").string();
    // mkdtemp overwrites the X's in the string itself, so the pattern holds the real folder name
    // only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, remove_all reports a failed removal there and doesn't throw; an
    // exception leaving a destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Word sampleWord(const std::string& key) {
    return Word(key, "name " + key, "eg " + key, "(n)", "vi " + key, "en " + key, "kr " + key, "jp " + key, "cn " + key,
                "/uk " + key + "/", "/us " + key + "/", "suk" + key, "sus" + key);
}

Word sampleWord(const std::optional<std::string>& id, const std::string& name) {
    Word word;
    word.setId(id);
    word.setName(name);
    return word;
}

std::vector<Word> contents(const WordList& list) {
    std::vector<Word> words;
    for (std::size_t i = 0; i < list.count(); ++i) words.push_back(list.at(i));
    return words;
}

std::vector<std::string> names(const WordList& list) {
    std::vector<std::string> out;
    // A nameless word still takes its place, so positions and counts match the list.
    for (const auto& word : contents(list)) out.push_back(std::string(word.name().value_or("<none>")));
    return out;
}

std::size_t ReportLog::updates() const {
    return std::count_if(reports.begin(), reports.end(),
                         [](const StoreChange& c) { return c.kind == StoreChange::Kind::update; });
}

ReviewStore& prepared(ReviewStore& store) {
    // Gives up after 5000 sleeps of at least 1 ms, and then returns a store that is still
    // preparing.
    for (int i = 0; i < 5000 && store.preparing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return store;
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    // A missing file yields an empty string, just as an empty one does.
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> listing(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) out.push_back(entry.path().filename());
    // Directory iteration has no promised order.
    std::sort(out.begin(), out.end());
    return out;
}

std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        result = std::string("cannot open: ") + sqlite3_errmsg(db);
    } else {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                auto& text = *static_cast<std::string*>(out);
                // Each finding arrives as its own row, so two become "first; second".
                if (!text.empty()) text += "; ";
                text += values[0] ? values[0] : "NULL";
                return 0;
            },
            &result, nullptr);
    }
    sqlite3_close(db);
    return result;
}

void waitForDisk(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return;
    if (auto open = tessary::StoreFile::acquire(file)) open->waitUntilSynced();
}

}  // namespace tessary::testing
