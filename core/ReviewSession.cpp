#include "core/ReviewSession.h"

#include <algorithm>
#include <utility>

namespace tessary {

ReviewSession::ReviewSession(Services services, ReviewSettings settings, int newPerDay)
    : services_(std::move(services)), scheduler_(std::move(settings)), newPerDay_(std::max(newPerDay, 0)) {}

void ReviewSession::refreshCounts() {
    auto& store = services_.store;
    const ReviewTime now = services_.now();
    const ReviewTime dayStart = services_.startOfDay(now);
    due_ = store.dueCount(now, dayEndOf(dayStart));
    const auto started = static_cast<std::ptrdiff_t>(store.introducedSince(dayStart));
    const auto allowed = static_cast<std::size_t>(std::max<std::ptrdiff_t>(newPerDay_ - started, 0));
    fresh_ = allowed == 0 ? 0 : std::min(allowed, store.freshCount());
}

ReviewTime ReviewSession::dayEndOf(ReviewTime dayStart) const {
    return services_.startOfDay(dayStart + kSecondsPerDay + kSecondsPerDay / 2);
}

void ReviewSession::refresh() {
    refreshCounts();
    auto& store = services_.store;
    const ReviewTime now = services_.now();
    const ReviewTime dayEnd = dayEndOf(services_.startOfDay(now));

    current_.reset();
    word_.reset();
    // Each saved word has its card and a deleted one takes its card along, so a card always
    // has its word; one that cannot be read is not shown.
    current_ = store.nextDue(now, dayEnd);
    if (!current_ && fresh_ > 0) current_ = store.nextFresh();
    if (current_) word_ = store.word(current_->wordId);
    if (current_ && !word_) current_.reset();
    nextDue_ = current_ ? std::nullopt : store.earliestDue();
}

std::uint64_t ReviewSession::fuzzSeed(const ReviewEntry& entry) const {
    // FNV-1a of the id and the review count: the same card reviewed the same way, the same spread.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ull; };
    if (entry.wordId)
        for (const char c : *entry.wordId) mix(static_cast<unsigned char>(c));
    for (int shift = 0; shift < 32; shift += 8) mix(static_cast<unsigned char>(entry.card.reps >> shift));
    return hash;
}

std::array<ReviewTime, 4> ReviewSession::intervals() const {
    if (!current_) return {};
    return scheduler_.intervals(current_->card, services_.now(), fuzzSeed(*current_));
}

SaveOutcome ReviewSession::rate(fsrs::Rating rating) {
    if (!current_) return SaveOutcome::notSaved(SaveOutcome::Kind::failed, "No word is being reviewed.");
    const ReviewTime now = services_.now();
    ReviewEntry rated = *current_;
    rated.card = scheduler_.rate(current_->card, rating, now, fuzzSeed(*current_));
    const auto outcome = services_.store.record(rated, rating, now, current_->card.phase);
    // Stored, or the word was deleted meanwhile (its card with it): on to the next card.
    if (outcome.saved() || !services_.store.word(current_->wordId)) refresh();
    return outcome;
}

}  // namespace tessary
