#include "core/NotificationCenter.h"

#include <algorithm>

namespace tessary {

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}
NotificationCenter::~NotificationCenter() = default;

ObservationToken NotificationCenter::addObserver(std::string_view name, std::function<void()> handler) {
    auto entry = std::make_shared<Entry>(Entry{state_->nextId++, std::string(name), std::move(handler)});
    state_->entries.push_back(entry);
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Entry> weakEntry = entry;
    return ObservationToken([weakState, weakEntry] {
        auto entry = weakEntry.lock();
        if (!entry) return;
        entry->removed = true;
        if (auto state = weakState.lock()) {
            std::erase_if(state->entries, [&](const auto& e) { return e == entry; });
        }
    });
}

void NotificationCenter::post(std::string_view name) {
    // Work on a snapshot so observers may add or remove observers while we run them; the
    // shared pointers keep each handler alive even if its token goes during its own call.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : state_->entries)
        if (e->name == name) snapshot.push_back(e);
    for (const auto& e : snapshot) {
        if (e->removed) continue;
        auto handler = e->handler;  // a handler may drop its own token while running
        handler();
    }
}

std::size_t NotificationCenter::observerCount(std::string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(state_->entries.begin(), state_->entries.end(), [&](const auto& e) { return e->name == name; }));
}

}  // namespace tessary
