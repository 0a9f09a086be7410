#pragma once

#include <vector>

#include "core/ObservationToken.h"

namespace tessary {

// Owns bindings (observation tokens, or any clean-up wrapped in a token) and ends them all,
// newest first, when it goes.
class DisposeBag {
public:
    DisposeBag() = default;
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;
    ~DisposeBag() { clear(); }

    void add(ObservationToken token) { tokens_.push_back(std::move(token)); }
    void clear() {
        while (!tokens_.empty()) tokens_.pop_back();
    }
    std::size_t size() const { return tokens_.size(); }

private:
    std::vector<ObservationToken> tokens_;
};

}  // namespace tessary
