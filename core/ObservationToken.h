/*
 * Holds a clean-up callback that moves from token to token and runs at most once, on cancel(),
 * destruction or being assigned over.
 */
#pragma once

#include <functional>
#include <utility>

namespace tessary {

// Ends an observation when dropped (or when cancel() is called). Move-only.
class ObservationToken {
public:
    ObservationToken() = default;
    explicit ObservationToken(std::function<void()> end) : end_(std::move(end)) {}
    // A moved-from std::function may still hold its target, so the exchange empties it explicitly.
    ObservationToken(ObservationToken&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    ObservationToken& operator=(ObservationToken&& other) noexcept {
        if (this != &other) {
            cancel();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    ObservationToken(const ObservationToken&) = delete;
    ObservationToken& operator=(const ObservationToken&) = delete;
    ~ObservationToken() { cancel(); }

    void cancel() {
        // Emptied before the call, so a callback that reaches this token again finds nothing to
        // run.
        if (auto end = std::exchange(end_, nullptr)) end();
    }
    bool active() const { return static_cast<bool>(end_); }

private:
    std::function<void()> end_;
};

}  // namespace tessary
