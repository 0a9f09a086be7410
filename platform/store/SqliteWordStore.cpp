/*
 * Passes each WordStore call on to a shared StoreFile, which holds the rows, the connection and
 * the observers. The handle itself adds only the scheduler its reports arrive on and a list view
 * that reads through to the file.
 */
#include "platform/store/SqliteWordStore.h"

#include "platform/store/StoreFile.h"

namespace tessary {

// list_ keeps a plain reference to *file_, so file must not be null, and file_ must stay declared
// before list_, as members are initialised in that order.
SqliteWordStore::SqliteWordStore(std::shared_ptr<StoreFile> file, Scheduler& mainLoop)
    : file_(std::move(file)), mainLoop_(mainLoop), list_(*file_) {}

SaveOutcome SqliteWordStore::add(const Word& word) {
    return file_->add(word);
}
BatchOutcome SqliteWordStore::addAll(std::span<const Word> words) {
    return file_->addAll(words);
}
void SqliteWordStore::remove(const Word& word) {
    file_->remove(word);
}
WordStore::Durability SqliteWordStore::durability() {
    return file_->durability();
}
ObservationToken SqliteWordStore::observeSettled(std::function<void()> settled) {
    return file_->observeSettled(std::move(settled));
}

void SqliteWordStore::removeAll() {
    file_->removeAll();
}

ObservationToken SqliteWordStore::observe(std::function<void(const StoreChange&)> handler) {
    return file_->observe(mainLoop_, std::move(handler));
}

std::size_t SqliteWordStore::LiveList::count() const {
    return file_.count();
}
Word SqliteWordStore::LiveList::at(std::size_t index) const {
    return file_.wordAt(index);
}
Word SqliteWordStore::LiveList::headAt(std::size_t index, std::span<const Word::Field> fields,
                                       std::size_t maxBytes) const {
    return file_.headAt(index, fields, maxBytes);
}

}  // namespace tessary
