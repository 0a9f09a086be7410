#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/ObservationToken.h"
#include "core/TextHead.h"
#include "core/Word.h"

namespace tessary {

// A change report of the live list of stored words.
struct StoreChange {
    enum class Kind { initial, update, error };
    Kind kind = Kind::initial;
    std::vector<std::size_t> deletions;      // positions in the list before the change
    std::vector<std::size_t> insertions;     // positions in the list after the change
    std::vector<std::size_t> modifications;  // positions in the list after the change
    std::string error;                       // description, for Kind::error
};

// `word`'s id and the start of each of `fields`, as WordList::headAt gives them.
inline Word wordHead(const Word& word, std::span<const Word::Field> fields, std::size_t maxBytes) {
    WordBuilder head;
    head.set(Word::Field::id, ownedText(word.id()));
    for (const Word::Field field : fields)
        if (field != Word::Field::id)
            if (const TextView text = word.text(field)) head.set(field, std::string(utf8Head(*text, maxBytes)));
    return head.build();
}

// The live list of all stored words: count and element always answer for the current contents.
class WordList {
public:
    virtual ~WordList() = default;
    virtual std::size_t count() const = 0;
    virtual Word at(std::size_t index) const = 0;
    // The word at `index` as a list shows it: its id whole (it names the word), each of
    // `fields` cut to its first `maxBytes` bytes at a character boundary, the other fields
    // absent. A store reads no more of each field than that; this default reads the whole word.
    virtual Word headAt(std::size_t index, std::span<const Word::Field> fields, std::size_t maxBytes) const {
        return wordHead(at(index), fields, maxBytes);
    }
};

// What became of a save. Only stored and alreadyStored mean the word is in the store.
struct SaveOutcome {
    enum class Kind {
        stored,         // written and committed
        alreadyStored,  // a word with its id was there: nothing changed
        busy,           // another program holds the store's write lock: try again shortly
        failed,         // not written (full disk, damaged or unopenable file...); see reason
        pending,        // being written away from the caller's thread: ask again with the same word shortly
    };
    Kind kind = Kind::stored;
    std::string reason;  // one line for the user when the word was not stored

    bool saved() const { return kind == Kind::stored || kind == Kind::alreadyStored; }
    static SaveOutcome notSaved(Kind kind, std::string reason) { return {kind, std::move(reason)}; }
};

// What became of a list of words saved in one transaction: all of them, or none.
struct BatchOutcome {
    // stored when committed; pending while being written; otherwise nothing was written
    SaveOutcome outcome;
    std::vector<bool> added;  // when committed, per word in order: newly stored (false: its id was there)
};

// The remembered-words store. Every write is one transaction; a failed one leaves the store
// unchanged.
class WordStore {
public:
    virtual ~WordStore() = default;
    // Inserts a copy of the word; a word whose id is already stored changes nothing. Returns
    // at once: a store locked by another program answers busy rather than waiting, and a word
    // written away from the caller's thread (a large one) answers pending until a later call
    // with the same word gives its outcome (see observeSettled).
    virtual SaveOutcome add(const Word& word) = 0;
    // Inserts copies of the words in one transaction: every word whose id is not yet stored, or,
    // when anything fails, none of them. Returns at once: a list written away from the
    // caller's thread answers pending until a later call with the same list gives its outcome.
    virtual BatchOutcome addAll(std::span<const Word> words) {
        (void)words;
        return {SaveOutcome::notSaved(SaveOutcome::Kind::failed, "This word list takes one word at a time."), {}};
    }
    virtual const WordList& all() = 0;
    virtual void remove(const Word& word) = 0;
    virtual void removeAll() = 0;
    // The handler runs on the main thread: first with initial, then with update after every
    // committed change that touches the list, until the token is dropped.
    [[nodiscard]] virtual ObservationToken observe(std::function<void(const StoreChange&)> handler) = 0;
    // Whether the commits made so far are on the disk. A store may sync its commits soon
    // after they return (so the caller never waits for the disk): pending until it has;
    // failed when the disk refused, and then until the next write. A save is announced only
    // once it is on the disk.
    enum class Durability { onDisk, pending, failed };
    virtual Durability durability() { return Durability::onDisk; }
    // Runs `settled` on the main thread, at a later turn of the loop, each time work the store
    // does away from it has moved on: a sync of its commits to the disk, or a word or list
    // written aside. Then durability(), or add() and addAll() asked again with what they
    // answered pending for, may answer anew; a caller waits for this rather than asking on a
    // timer. Until the token is dropped. A store that never answers pending never calls it.
    [[nodiscard]] virtual ObservationToken observeSettled(std::function<void()> settled) {
        (void)settled;
        return {};
    }
    // A store whose file could not be opened tries again (the disk may have room now, the file
    // may be unlocked); true when the store is open. A store that is always open just says so.
    virtual bool reopen() { return true; }
};

}  // namespace tessary
