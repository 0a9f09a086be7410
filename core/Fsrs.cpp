/*
 * Computes a card's stability and difficulty from the previous values, the rating and fixed
 * weights, keeping no state about the card. Retrievability comes from the forgetting curve and
 * feeds the recall and forget formulas. Results are clamped, which keeps stability above zero for
 * the divisions and negative powers of the next step.
 */
#include "core/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace tessary::fsrs {

namespace {

double grade(Rating rating) {
    return static_cast<double>(rating);
}

double clampDifficulty(double d) {
    return std::clamp(d, kMinDifficulty, kMaxDifficulty);
}

double clampStability(double s) {
    return std::max(s, kMinStability);
}

}  // namespace

double Model::retrievability(double elapsedDays, double stability) {
    return std::pow(1.0 + kFactor * std::max(elapsedDays, 0.0) / clampStability(stability), kDecay);
}

// The forgetting curve solved for time: at a retention of 0.9 the power term equals kFactor, so
// the interval is the stability itself.
double Model::intervalDays(double stability, double desiredRetention) {
    return clampStability(stability) / kFactor * (std::pow(desiredRetention, 1.0 / kDecay) - 1.0);
}

double Model::initialStability(Rating rating) const {
    return clampStability(w_[static_cast<int>(rating) - 1]);
}

double Model::rawInitialDifficulty(Rating rating) const {
    return w_[4] - std::exp(w_[5] * (grade(rating) - 1.0)) + 1.0;
}

double Model::initialDifficulty(Rating rating) const {
    return clampDifficulty(rawInitialDifficulty(rating));
}

double Model::nextDifficulty(double difficulty, Rating rating) const {
    // Good gives 0, again raises difficulty by twice the weight and easy lowers it by one.
    const double delta = -w_[6] * (grade(rating) - 3.0);
    const double damped = difficulty + delta * (10.0 - difficulty) / 9.0;
    const double reverted = w_[7] * rawInitialDifficulty(Rating::easy) + (1.0 - w_[7]) * damped;
    return clampDifficulty(reverted);
}

double Model::recallStability(double difficulty, double stability, double r, Rating rating) const {
    const double hardPenalty = rating == Rating::hard ? w_[15] : 1.0;
    const double easyBonus = rating == Rating::easy ? w_[16] : 1.0;
    // At r = 1 the exponential term is 0 and stability does not grow; the lower r was, the larger
    // the gain.
    const double growth = std::exp(w_[8]) * (11.0 - difficulty) * std::pow(stability, -w_[9]) *
                          (std::exp((1.0 - r) * w_[10]) - 1.0) * hardPenalty * easyBonus;
    return clampStability(stability * (1.0 + growth));
}

double Model::forgetStability(double difficulty, double stability, double r) const {
    const double longTerm = w_[11] * std::pow(difficulty, -w_[12]) * (std::pow(stability + 1.0, w_[13]) - 1.0) *
                            std::exp((1.0 - r) * w_[14]);
    const double shortTerm = stability / std::exp(w_[17] * w_[18]);
    return clampStability(std::min(longTerm, shortTerm));
}

double Model::shortTermStability(double stability, Rating rating) const {
    // With the default weights, good multiplies stability by about 1.41 and hard by about 0.84.
    return clampStability(stability * std::exp(w_[17] * (grade(rating) - 3.0 + w_[18])));
}

}  // namespace tessary::fsrs
