#include "platform/store/ReopeningWordStore.h"

#include <algorithm>

#include "platform/store/OpenWordStore.h"

namespace tessary {

struct ReopeningWordStore::Observer {
    // Shared so the inner store's observation and the wrapper call the same handler.
    std::shared_ptr<std::function<void(const StoreChange&)>> handler;
    ObservationToken inner;               // the file's own observation, once it is open
    std::unique_ptr<OneShotTimer> timer;  // the initial report of the empty list
    bool ended = false;
};

ReopeningWordStore::ReopeningWordStore(std::filesystem::path file, Scheduler& mainLoop, Log log, Open open)
    : file_(std::move(file)), mainLoop_(mainLoop), log_(std::move(log)) {
    if (open == Open::now) reopen();
}

ReopeningWordStore::~ReopeningWordStore() {
    for (auto& observer : observers_) {
        observer->ended = true;
        observer->timer.reset();
        observer->inner.cancel();
    }
}

bool ReopeningWordStore::reopen() {
    if (inner_) return true;
    std::string why;
    inner_ = openWordStore(file_, mainLoop_, &why, &openBusy_);
    if (!inner_) {
        // One line per new reason: a retry that fails the same way says nothing more.
        if (why != openProblem_ && log_) log_("word store " + file_.string() + " cannot be opened: " + why);
        openProblem_ = why;
        return false;
    }
    if (!openProblem_.empty() && log_) log_("word store " + file_.string() + " is open again");
    openProblem_.clear();
    std::erase_if(observers_, [](const auto& observer) { return observer->ended; });
    for (const auto& observer : observers_) attach(observer);
    innerSettled_ = inner_->observeSettled([this] { settled(); });
    return true;
}

void ReopeningWordStore::attach(const std::shared_ptr<Observer>& observer) {
    observer->timer.reset();
    auto handler = observer->handler;
    observer->inner = inner_->observe([handler](const StoreChange& change) { (*handler)(change); });
}

SaveOutcome ReopeningWordStore::add(const Word& word) {
    // A list another program holds locked is busy, as a locked write is: the caller tries again.
    if (!reopen())
        return SaveOutcome::notSaved(openBusy_ ? SaveOutcome::Kind::busy : SaveOutcome::Kind::failed, openProblem_);
    return inner_->add(word);
}

BatchOutcome ReopeningWordStore::addAll(std::span<const Word> words) {
    if (!reopen()) return {SaveOutcome::notSaved(SaveOutcome::Kind::failed, openProblem_), {}};
    return inner_->addAll(words);
}

void ReopeningWordStore::remove(const Word& word) {
    if (reopen()) inner_->remove(word);
}

void ReopeningWordStore::removeAll() {
    if (reopen()) inner_->removeAll();
}

ObservationToken ReopeningWordStore::observe(std::function<void(const StoreChange&)> handler) {
    auto observer = std::make_shared<Observer>();
    observer->handler = std::make_shared<std::function<void(const StoreChange&)>>(std::move(handler));
    observers_.push_back(observer);
    if (inner_) {
        attach(observer);
    } else {
        // The list is empty for now; like the file's own, the first report comes on a later turn.
        std::weak_ptr<Observer> weak = observer;
        observer->timer = mainLoop_.scheduleOnce(0, [weak] {
            auto held = weak.lock();
            if (!held || held->ended) return;
            auto handler = held->handler;
            (*handler)(StoreChange{});
        });
    }
    std::weak_ptr<Observer> weak = observer;
    return ObservationToken([weak] {
        if (auto held = weak.lock()) {
            held->ended = true;
            held->timer.reset();
            held->inner.cancel();
        }
    });
}

ObservationToken ReopeningWordStore::observeSettled(std::function<void()> settled) {
    auto observer = std::make_shared<SettledObserver>(SettledObserver{std::move(settled), false});
    std::erase_if(settledObservers_, [](const auto& held) { return held->ended; });
    settledObservers_.push_back(observer);
    // Ends the observation without this handle, which the token may outlive.
    std::weak_ptr<SettledObserver> weak = observer;
    return ObservationToken([weak] {
        if (auto held = weak.lock()) held->ended = true;
    });
}

void ReopeningWordStore::settled() {
    // A handler may end its observation, or another's, meanwhile: each one still observing is
    // told once.
    const auto observers = settledObservers_;
    for (const auto& observer : observers)
        if (!observer->ended) observer->handler();
}

std::size_t ReopeningWordStore::List::count() const {
    return owner_.inner_ ? owner_.inner_->all().count() : 0;
}

Word ReopeningWordStore::List::at(std::size_t index) const {
    return owner_.inner_ ? owner_.inner_->all().at(index) : Word{};
}

Word ReopeningWordStore::List::headAt(std::size_t index, std::span<const Word::Field> fields,
                                      std::size_t maxBytes) const {
    return owner_.inner_ ? owner_.inner_->all().headAt(index, fields, maxBytes) : Word{};
}

}  // namespace tessary
