#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ObservationToken.h"

namespace tessary {

// Synchronous notifications by name: every observer has run before post() returns.
// An observer added during a post is first called by the next post; one removed during a
// post is not called after its removal. Tokens may outlive the centre.
class NotificationCenter {
public:
    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    [[nodiscard]] ObservationToken addObserver(std::string_view name, std::function<void()> handler);
    void post(std::string_view name);
    std::size_t observerCount(std::string_view name) const;

private:
    struct Entry {
        std::uint64_t id;
        std::string name;
        std::function<void()> handler;
        bool removed = false;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<State> state_;
};

}  // namespace tessary
