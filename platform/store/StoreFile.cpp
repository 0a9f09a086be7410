#include "platform/store/StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "platform/fs/PrivateFolder.h"
#include "platform/store/ListIdentity.h"
#include "platform/store/SideFileCheck.h"
#include "platform/store/ReviewSchema.h"
#include "platform/store/StoreSql.h"

namespace tessary {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE words(id TEXT PRIMARY KEY, name TEXT, eg TEXT, type TEXT, vi TEXT, en TEXT, kr TEXT,"
    " jp TEXT, cn TEXT, puk TEXT, pus TEXT, suk TEXT, sus TEXT);"
    // A TEXT primary key lets SQLite keep any number of NULLs; an absent id is a key of its
    // own, so at most one record may lack it.
    "CREATE UNIQUE INDEX words_one_without_id ON words(id IS NULL) WHERE id IS NULL;"
    "COMMIT;";

// The type of every column of one row, read from the row's header alone.
std::string typesSql() {
    std::string sql = "SELECT ";
    for (const auto& field : kWordFields)
        sql += std::string(&field == kWordFields ? "" : ", ") + "typeof(" + std::string(field.column) + ")";
    return sql + " FROM words WHERE rowid = ?1";
}

struct BlobCloser {
    void operator()(sqlite3_blob* blob) const { sqlite3_blob_close(blob); }
};

// The first `maxBytes` bytes of a text column of one row, read through SQLite's incremental
// I/O, which reads only the pages that hold them; none when it cannot be read.
std::optional<std::string> readHead(sqlite3* db, std::string_view column, std::int64_t rowid, std::size_t maxBytes) {
    sqlite3_blob* raw = nullptr;
    const int rc = sqlite3_blob_open(db, "main", "words", std::string(column).c_str(), rowid, 0, &raw);
    std::unique_ptr<sqlite3_blob, BlobCloser> blob(raw);
    if (rc != SQLITE_OK) return std::nullopt;
    const auto size = std::min<std::size_t>(static_cast<std::size_t>(sqlite3_blob_bytes(raw)), maxBytes);
    std::string bytes(size, '\0');
    if (size > 0 && sqlite3_blob_read(raw, bytes.data(), static_cast<int>(size), 0) != SQLITE_OK) return std::nullopt;
    return bytes;
}

// Every open store file in this process. The entries are weak: a file closes with its last handle.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<StoreFile>> files;
};
Registry& registry() {
    static Registry instance;
    return instance;
}

// Files are told apart by device and inode, so every path to one file (links, "..", bind
// mounts) finds the same shared instance. Empty when the file does not exist.
std::string registryKey(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

// Reads the schema (this is what fails on a file that is not a database) and tells whether it
// is empty, ours, or something else that must be left alone.
enum class Schema { empty, ours, foreign };
std::optional<Schema> inspectSchema(sqlite3* db) {
    sqlite::Statement objects(db,
                              "SELECT count(*), count(CASE WHEN type = 'table' AND name = 'words' THEN 1 END)"
                              " FROM sqlite_schema");
    if (!objects || objects.step() != SQLITE_ROW) return std::nullopt;
    const auto total = objects.integer(0);
    const auto words = objects.integer(1);
    objects.reset();
    if (total == 0) return Schema::empty;
    if (words == 0) return Schema::foreign;
    sqlite::Statement columns(db, "SELECT name FROM pragma_table_info('words')");
    if (!columns) return std::nullopt;
    std::set<std::string> names;
    int rc;
    while ((rc = columns.step()) == SQLITE_ROW)
        if (auto name = columns.text(0)) names.insert(*name);
    if (rc != SQLITE_DONE) return std::nullopt;
    for (const auto& field : kWordFields)
        if (!names.contains(std::string(field.column))) return Schema::foreign;
    return Schema::ours;
}

bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// The name SQLite is given for `file`: the same file, in its folder as resolved. The folders
// above our files may be links (a linked home folder, say), but SQLite's NOFOLLOW refuses a link
// anywhere in the name; with the folder resolved it still refuses one in the file's own place.
fs::path resolvedName(const fs::path& file) {
    std::error_code ec;
    const fs::path folder = fs::canonical(file.has_parent_path() ? file.parent_path() : fs::path("."), ec);
    return ec ? file : folder / file.filename();
}

// Makes the new store file readable by the user only, whatever the umask; SQLite would make it,
// and its -wal and -shm files, which take the store file's mode, readable by everyone.
void createPrivateFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

// Removes a store file this open created and could not finish, with SQLite's side files.
void removeCreated(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fs::path(file.string() + suffix), ec);
}

}  // namespace

struct StoreFile::Statements {
    sqlite::Statement begin, commit, rollback, insert, findById, removeRow, removeAll, rowsFrom, rowids, dataVersion,
        typesOf;
};

struct StoreFile::Observer {
    Scheduler* scheduler;
    // Shared so a handler that ends its own observation is not destroyed while it runs.
    std::shared_ptr<std::function<void(const StoreChange&)>> handler;
    std::unique_ptr<OneShotTimer> timer;
    std::uint64_t seen = 0;  // the version of the list this observer last saw
    bool initialDelivered = false;
    bool errorDelivered = false;
    bool ended = false;
};

StoreFile::StoreFile() = default;

StoreFile::~StoreFile() {
    if (db_) sqlite3_wal_hook(db_.get(), nullptr, nullptr);
    for (auto& observer : observers_) {
        observer->ended = true;
        observer->timer.reset();
    }
}

std::shared_ptr<StoreFile> StoreFile::acquire(const fs::path& file, std::string* why, bool* busy) {
    std::string reason;
    bool locked = false;
    auto result = [&](std::shared_ptr<StoreFile> opened) {
        if (why) *why = opened ? std::string() : reason;
        if (busy) *busy = !opened && locked;
        return opened;
    };
    if (file.empty()) {
        reason = "No data folder is known.";
        return result(nullptr);
    }
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    std::erase_if(reg.files, [](const auto& entry) { return entry.second.expired(); });
    if (auto it = reg.files.find(registryKey(file)); it != reg.files.end() && !it->first.empty())
        if (auto shared = it->second.lock()) return result(shared);
    auto opened = open(file, reason, locked);
    if (opened)
        if (auto key = registryKey(file); !key.empty()) reg.files[key] = opened;
    return result(opened);
}

std::shared_ptr<StoreFile> StoreFile::open(const fs::path& file, std::string& why, bool& busy) {
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    const bool existed = fs::exists(status);
    if (fs::is_symlink(status)) {
        // Never written through: the link could point anywhere.
        why = "The word list file is a symbolic link.";
        return nullptr;
    }
    if (!existed && file.has_parent_path()) makePrivateFolders(file.parent_path());
    const fs::path name = resolvedName(file);
    // Opening runs SQLite's recovery on the log and journal beside the list: one that is not
    // the list's own is left exactly as it is, and so is the list.
    if (auto stray = straySideFile(name)) {
        why = std::move(*stray);
        return nullptr;
    }
    if (!existed) createPrivateFile(name);

    auto store = std::shared_ptr<StoreFile>(new StoreFile());
    auto fail = [&](std::string reason) -> std::shared_ptr<StoreFile> {
        why = std::move(reason);
        store.reset();  // closes the connection before any clean-up
        if (!existed) removeCreated(name);
        return nullptr;
    };
    auto failWithCode = [&](int code) {
        busy = isBusy(code);
        return fail(describeStoreFailure(code, store->db_.get()));
    };

    // An existing file is opened without the create flag, and nothing is written to it before
    // its schema has been read and found to be ours (or empty). NOFOLLOW: a link planted in
    // the file's place after the look above is refused too.
    sqlite3* raw = nullptr;
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW | (existed ? 0 : SQLITE_OPEN_CREATE);
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    store->db_.reset(raw);
    if (rc != SQLITE_OK) {
        if (sqlite3_extended_errcode(raw) == SQLITE_CANTOPEN_SYMLINK)
            return fail("The word list file is a symbolic link.");
        return failWithCode(rc);
    }
    sqlite3* db = store->db_.get();
    // Until the file has passed the checks, closing must not checkpoint: a stale write-ahead
    // log left beside it (by another database, say) would otherwise be copied into the file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A file SQLite could only open for reading (no permission, read-only mount) is no store:
    // every save would be lost without a word.
    if (sqlite3_db_readonly(db, "main") != 0) return fail("The word list is read-only.");
    sqlite3_busy_timeout(db, kBusyWaitMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);

    const auto schema = inspectSchema(db);
    if (!schema) return failWithCode(sqlite3_errcode(db));
    if (*schema == Schema::foreign) return fail("The word list file belongs to another program.");
    // Before the list keeps a log, so a new list has its identity in its file from the start.
    if (const int code = giveListIdentity(db); code != SQLITE_OK) return failWithCode(code);

    // WAL: a commit is one append, and a reader never sees half a write. FULL syncs every
    // commit while the file is being opened and checked. Once it is open, LogSync's thread
    // syncs each commit soon after it is made: a saved word survives a crash of the app at
    // once and a crash of the machine once durability() says so, which is when the player
    // says "Added". The window never waits for the disk.
    sqlite::Statement wal(db, "PRAGMA journal_mode=WAL");
    if (!wal || wal.step() != SQLITE_ROW) return failWithCode(sqlite3_errcode(db));
    wal = {};
    if (!sqlite::exec(db, "PRAGMA synchronous=FULL")) return failWithCode(sqlite3_errcode(db));
    // Builds that zero every freed page by default make "delete everything" write the whole
    // file again; FAST still clears deleted rows from the pages a delete writes anyway.
    if (!sqlite::exec(db, "PRAGMA secure_delete=FAST")) return failWithCode(sqlite3_errcode(db));
    if (*schema == Schema::empty && !sqlite::exec(db, kCreateSchema)) {
        const int code = sqlite3_errcode(db);
        if (!sqlite3_get_autocommit(db)) sqlite::exec(db, "ROLLBACK");
        return failWithCode(code);
    }
    if (!store->prepare()) return failWithCode(sqlite3_errcode(db));
    store->othersChanged();  // notes the version the rows below are read at
    auto rows = store->readRows();
    if (!rows) return failWithCode(sqlite3_errcode(db));
    // The file is ours: closing may fold the log back into it again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // From here commits leave their syncs, and the log's folding, to another thread, which
    // says when each sync is done. Without one, they stay FULL and SQLite folds the log itself.
    // The word comes as a queued call, dropped with logSync_, so the store is there to hear it.
    StoreFile* const self = store.get();
    store->logSync_ = LogSync::start(name, {}, [self] { self->settled(); });
    if (store->logSync_ && sqlite::exec(db, "PRAGMA synchronous=NORMAL"))
        sqlite3_wal_hook(db, &StoreFile::onCommit, store.get());  // in place of SQLite's own folding
    else
        store->logSync_.reset();
    store->rows_.replace(std::move(*rows));
    store->rows_.forgetBefore(store->rows_.version());
    store->aside_ = std::make_unique<AsideSave>(file, [self] { self->settled(); });
    return store;
}

bool StoreFile::prepare() {
    sqlite3* db = db_.get();
    auto s = std::make_unique<Statements>();
    s->begin = {db, "BEGIN IMMEDIATE"};
    s->commit = {db, "COMMIT"};
    s->rollback = {db, "ROLLBACK"};
    s->insert = {db, insertWordSql()};
    // `IS`: an absent id matches the record without one.
    s->findById = {db, "SELECT rowid FROM words WHERE id IS ?1"};
    s->removeRow = {db, "DELETE FROM words WHERE rowid = ?1"};
    s->removeAll = {db, "DELETE FROM words"};
    s->rowsFrom = {db, "SELECT rowid, " + columnList() + " FROM words WHERE rowid >= ?1 ORDER BY rowid"};
    // In no order, so SQLite reads them from the id index, a few pages for thousands of
    // rows, rather than from the table, whose rows hold recordings; sorted once read.
    s->rowids = {db, "SELECT rowid FROM words"};
    s->dataVersion = {db, "PRAGMA data_version"};
    s->typesOf = {db, typesSql()};
    for (auto* statement : {&s->begin, &s->commit, &s->rollback, &s->insert, &s->findById, &s->removeRow, &s->removeAll,
                            &s->rowsFrom, &s->rowids, &s->dataVersion, &s->typesOf})
        if (!*statement) return false;
    sqlite::Statement encoding(db, "PRAGMA encoding");
    if (!encoding || encoding.step() != SQLITE_ROW) return false;
    utf8_ = encoding.text(0) == "UTF-8";
    statements_ = std::move(s);
    return true;
}

std::optional<ListEntries> StoreFile::readRows() {
    auto& query = statements_->rowids;
    sqlite::ResetOnExit resetter(query);
    std::vector<std::int64_t> rowids;
    rowids.reserve(rows_.size());
    int rc;
    while ((rc = query.step()) == SQLITE_ROW) rowids.push_back(query.integer(0));
    if (rc != SQLITE_DONE) return std::nullopt;
    std::sort(rowids.begin(), rowids.end());
    auto next = rowids.cbegin();
    return rows_.merged([&]() -> std::optional<std::int64_t> {
        if (next == rowids.cend()) return std::nullopt;
        return *next++;
    });
}

template <class Body>
int StoreFile::transaction(Body&& body) {
    closeCursor();           // no read left open across a write
    if (failure_) resync();  // the list may be readable again
    if (failure_) return SQLITE_IOERR;
    // The disk refused an earlier commit's sync: that commit may be lost, and this write is
    // refused rather than reported as stored.
    if (logSync_ && logSync_->takeFailure()) return SQLITE_IOERR;
    std::unique_lock<std::mutex> turn;
    if (logSync_) turn = logSync_->takeTurn();
    if (!statements_->begin.run()) {
        const int code = sqlite3_errcode(db_.get());
        // Waiting on another writer leaves the list as it was; anything else (a read the disk
        // refused while taking in another connection's commit) may mean it cannot be read.
        if (!isBusy(code)) resync();
        return code;
    }
    // Another process wrote since we last looked: take its rows in before adding ours.
    if (othersChanged()) resync();
    // Every commit holds the first page, and with it the list's identity.
    if (rewriteListIdentity(db_.get()) && body() && statements_->commit.run()) return SQLITE_OK;
    const int code = sqlite3_errcode(db_.get());
    if (!sqlite3_get_autocommit(db_.get())) statements_->rollback.run();
    resync();
    return code == SQLITE_OK ? SQLITE_ERROR : code;
}

int StoreFile::write(const std::function<bool()>& body) {
    return transaction(body);
}

WordStore::Durability StoreFile::durability() {
    if (!logSync_) return WordStore::Durability::onDisk;  // each commit synced itself
    if (!logSync_->synced()) return WordStore::Durability::pending;
    return logSync_->failed() ? WordStore::Durability::failed : WordStore::Durability::onDisk;
}

ObservationToken StoreFile::observeSettled(std::function<void()> settled) {
    auto observer = std::make_shared<std::function<void()>>(std::move(settled));
    settledObservers_.push_back(observer);
    std::weak_ptr<StoreFile> weakFile = weak_from_this();
    std::weak_ptr<std::function<void()>> weakObserver = observer;
    return ObservationToken([weakFile, weakObserver] {
        auto file = weakFile.lock();
        auto observer = weakObserver.lock();
        if (file && observer) std::erase(file->settledObservers_, observer);
    });
}

void StoreFile::settled() {
    // A handler may end its observation, or another's, meanwhile, or drop the last handle on
    // this file: each one still observing is told once.
    const auto keep = shared_from_this();
    const auto observers = settledObservers_;
    for (const auto& observer : observers)
        if (std::find(settledObservers_.begin(), settledObservers_.end(), observer) != settledObservers_.end())
            (*observer)();
}

void StoreFile::waitUntilSynced() {
    if (logSync_) logSync_->waitUntilIdle();
}

int StoreFile::onCommit(void* self, sqlite3*, const char*, int pages) {
    // As long a log as SQLite folds back by itself (its default of 1000 pages).
    constexpr int kFoldAt = 1000;
    static_cast<StoreFile*>(self)->logSync_->committed(pages >= kFoldAt);
    return SQLITE_OK;
}

bool StoreFile::othersChanged() {
    auto& query = statements_->dataVersion;
    sqlite::ResetOnExit resetter(query);
    if (query.step() != SQLITE_ROW) return true;
    const auto version = query.integer(0);
    return std::exchange(dataVersion_, version) != version;
}

void StoreFile::resync() {
    if (auto fresh = readRows()) {
        failure_.reset();
        if (rows_.replace(std::move(*fresh))) changed();
        return;
    }
    if (failure_) return;
    failure_ = sqlite3_errmsg(db_.get());
    changed();
}

SaveOutcome StoreFile::add(const Word& word) {
    if (aside_->busy()) {
        if (!aside_->holds(word)) return SaveOutcome::notSaved(SaveOutcome::Kind::busy, "Another word is being saved.");
        const auto outcome = aside_->take();
        if (!outcome) return {SaveOutcome::Kind::pending, {}};
        // The worker's row, written through its own connection, is taken in and reported.
        if (outcome->kind == SaveOutcome::Kind::stored) {
            othersChanged();
            resync();
        }
        return *outcome;
    }
    if (!failure_ && AsideSave::worthIt(word) && aside_->start(word)) return {SaveOutcome::Kind::pending, {}};
    std::optional<std::int64_t> inserted;
    const int code = transaction([&] {
        auto& insert = statements_->insert;
        sqlite::ResetOnExit resetter(insert);
        int index = 1;
        for (const auto& field : kWordFields)
            if (!insert.bind(index++, word.text(field.field))) return false;
        if (insert.step() != SQLITE_DONE) return false;
        if (sqlite3_changes(db_.get()) == 1) inserted = sqlite3_last_insert_rowid(db_.get());
        return true;
    });
    if (code != SQLITE_OK) {
        const auto kind = isBusy(code) ? SaveOutcome::Kind::busy : SaveOutcome::Kind::failed;
        return SaveOutcome::notSaved(kind, failure_ ? "The word list cannot be read: " + *failure_ + "."
                                                    : describeStoreFailure(code, db_.get()));
    }
    if (!inserted) return {SaveOutcome::Kind::alreadyStored, {}};
    rows_.insert(*inserted);
    changed();
    return {};
}

BatchOutcome StoreFile::addAll(std::span<const Word> words) {
    if (aside_->busy()) {
        if (!aside_->holdsAll(words))
            return {SaveOutcome::notSaved(SaveOutcome::Kind::busy, "Another word is being saved."), {}};
        auto outcome = aside_->takeAll();
        if (!outcome) return {{SaveOutcome::Kind::pending, {}}, {}};
        // The worker's rows, written through its own connection, are taken in and reported.
        if (outcome->outcome.kind == SaveOutcome::Kind::stored) {
            othersChanged();
            resync();
        }
        return *outcome;
    }
    // A list is written by the worker, whose copying and writing of pages would otherwise hold
    // up the window; here only when no worker can be had.
    if (!failure_ && aside_->startAll({words.begin(), words.end()})) return {{SaveOutcome::Kind::pending, {}}, {}};
    std::vector<std::optional<std::int64_t>> inserted;
    inserted.reserve(words.size());
    const int code = transaction([&] {
        inserted.clear();
        auto& insert = statements_->insert;
        for (const Word& word : words) {
            sqlite::ResetOnExit resetter(insert);
            int index = 1;
            for (const auto& field : kWordFields)
                if (!insert.bind(index++, word.text(field.field))) return false;
            if (insert.step() != SQLITE_DONE) return false;
            inserted.push_back(sqlite3_changes(db_.get()) == 1 ? std::optional(sqlite3_last_insert_rowid(db_.get()))
                                                               : std::nullopt);
        }
        return true;
    });
    if (code != SQLITE_OK) {
        const auto kind = isBusy(code) ? SaveOutcome::Kind::busy : SaveOutcome::Kind::failed;
        return {SaveOutcome::notSaved(kind, failure_ ? "The word list cannot be read: " + *failure_ + "."
                                                     : describeStoreFailure(code, db_.get())),
                {}};
    }
    BatchOutcome outcome;
    outcome.added.reserve(inserted.size());
    for (const auto& rowid : inserted) {
        outcome.added.push_back(rowid.has_value());
        if (rowid) rows_.insert(*rowid);
    }
    if (std::find(outcome.added.begin(), outcome.added.end(), true) != outcome.added.end()) changed();
    return outcome;
}

void StoreFile::remove(const Word& word) {
    std::vector<std::int64_t> removed;
    const bool committed = SQLITE_OK == transaction([&] {
                               auto& find = statements_->findById;
                               {
                                   sqlite::ResetOnExit resetter(find);
                                   if (!find.bind(1, word.id())) return false;
                                   int rc;
                                   while ((rc = find.step()) == SQLITE_ROW) removed.push_back(find.integer(0));
                                   if (rc != SQLITE_DONE) return false;
                               }
                               auto& removeRow = statements_->removeRow;
                               for (auto rowid : removed)
                                   if (!removeRow.bind(1, rowid) || !removeRow.run()) return false;
                               return true;
                           });
    if (committed && rows_.erase(removed)) changed();
}

void StoreFile::removeAll() {
    if (transaction([&] { return clearReviewState(db_.get()) && statements_->removeAll.run(); }) != SQLITE_OK) return;
    if (rows_.size() == 0) return;
    rows_.clear();
    changed();
}

Word StoreFile::wordAt(std::size_t index) {
    Word word;
    if (index >= rows_.size()) return word;
    const auto rowid = rows_.entries()[index].rowid;
    auto& rows = statements_->rowsFrom;
    // A screen reads rows in order: the next row is one step on from the last, not a new search.
    const bool next = cursorAt_ && *cursorAt_ + 1 == index;
    int rc = next ? rows.step() : SQLITE_DONE;
    if (!next || rc != SQLITE_ROW || rows.integer(0) != rowid) {
        rows.reset();
        rc = rows.bind(1, rowid) ? rows.step() : SQLITE_ERROR;
    }
    if (rc != SQLITE_ROW || rows.integer(0) != rowid) {
        closeCursor();
        return word;
    }
    cursorAt_ = index;
    int column = 1;
    WordBuilder texts;
    for (const auto& field : kWordFields) texts.set(field.field, rows.text(column++));
    return texts.build();
}

Word StoreFile::headAt(std::size_t index, std::span<const Word::Field> fields, std::size_t maxBytes) {
    if (index >= rows_.size()) return {};
    // Texts kept in another encoding cannot be cut by their bytes.
    if (!utf8_) return wordHead(wordAt(index), fields, maxBytes);
    closeCursor();
    const auto rowid = rows_.entries()[index].rowid;
    auto& types = statements_->typesOf;
    sqlite::ResetOnExit resetter(types);
    if (!types.bind(1, rowid) || types.step() != SQLITE_ROW) return {};
    WordBuilder head;
    int column = 0;
    for (const auto& field : kWordFields) {
        const auto type = types.text(column++);
        const bool wanted =
            field.field == Word::Field::id || std::find(fields.begin(), fields.end(), field.field) != fields.end();
        if (!wanted || type == "null") continue;
        // A number put there by another program: read whole, as it is short.
        if (type != "text" && type != "blob") return wordHead(wordAt(index), fields, maxBytes);
        const std::size_t limit = field.field == Word::Field::id ? std::numeric_limits<int>::max() : maxBytes;
        // The bytes past the limit are never read; the cut is moved back to a character's start.
        auto bytes = readHead(db_.get(), field.column, rowid, limit + 1);
        if (!bytes) return {};
        bytes->resize(utf8Head(*bytes, limit).size());
        head.set(field.field, std::move(*bytes));
    }
    return head.build();
}

void StoreFile::closeCursor() {
    if (!cursorAt_) return;
    cursorAt_.reset();
    statements_->rowsFrom.reset();
}

ObservationToken StoreFile::observe(Scheduler& scheduler, std::function<void(const StoreChange&)> handler) {
    auto observer = std::make_shared<Observer>();
    observer->scheduler = &scheduler;
    observer->handler = std::make_shared<std::function<void(const StoreChange&)>>(std::move(handler));
    observers_.push_back(observer);
    scheduleDelivery(observer);
    std::weak_ptr<StoreFile> weakFile = weak_from_this();
    std::weak_ptr<Observer> weakObserver = observer;
    return ObservationToken([weakFile, weakObserver] {
        auto file = weakFile.lock();
        auto observer = weakObserver.lock();
        if (file && observer) file->endObservation(observer);
    });
}

void StoreFile::endObservation(const std::shared_ptr<Observer>& observer) {
    observer->ended = true;
    observer->timer.reset();
    std::erase(observers_, observer);
    forgetDeliveredChanges();
}

void StoreFile::forgetDeliveredChanges() {
    std::uint64_t oldest = rows_.version();
    for (const auto& observer : observers_)
        if (observer->initialDelivered) oldest = std::min(oldest, observer->seen);
    rows_.forgetBefore(oldest);
}

void StoreFile::changed() {
    for (const auto& observer : observers_) scheduleDelivery(observer);
    forgetDeliveredChanges();  // with nobody to report to, keep no log
}

void StoreFile::scheduleDelivery(const std::shared_ptr<Observer>& observer) {
    if (observer->ended || (observer->timer && observer->timer->isValid())) return;
    // Reports come on a later turn of the main loop, never inside the write that caused them;
    // writes made before then are folded into one report.
    std::weak_ptr<StoreFile> weakFile = weak_from_this();
    std::weak_ptr<Observer> weakObserver = observer;
    observer->timer = observer->scheduler->scheduleOnce(0, [weakFile, weakObserver] {
        auto file = weakFile.lock();
        auto observer = weakObserver.lock();
        if (file && observer) file->deliver(observer);
    });
}

void StoreFile::deliver(const std::shared_ptr<Observer>& observer) {
    // An observation that failed has ended: it reports nothing more.
    if (observer->ended || observer->errorDelivered) return;
    auto handler = observer->handler;
    StoreChange change;
    if (failure_) {
        observer->errorDelivered = true;
        change.kind = StoreChange::Kind::error;
        change.error = *failure_;
    } else if (!observer->initialDelivered) {
        observer->initialDelivered = true;
        observer->seen = rows_.version();
        change.kind = StoreChange::Kind::initial;
    } else {
        change = rows_.changeSince(observer->seen);
        observer->seen = rows_.version();
        forgetDeliveredChanges();
        if (change.deletions.empty() && change.insertions.empty()) return;
    }
    (*handler)(change);
}

}  // namespace tessary
