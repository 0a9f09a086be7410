#pragma once

#include <array>

namespace tessary::fsrs {

// The learner's answer to one card, as FSRS numbers it.
enum class Rating { again = 1, hard = 2, good = 3, easy = 4 };

// The 19 published default weights of FSRS-5.
inline constexpr std::array<double, 19> kDefaultWeights = {
    0.40255, 1.18385, 3.173, 15.69105, 7.1949, 0.5345, 1.4604, 0.0046,  1.54575, 0.1192,
    1.01925, 1.9395,  0.11,  0.29605,  2.2698, 0.2315, 2.9898, 0.51655, 0.6621,
};

// The forgetting curve R(t, S) = (1 + kFactor * t / S) ^ kDecay, with kFactor chosen so that
// R(S, S) = 0.9: stability is the number of days after which recall falls to 90%.
inline constexpr double kDecay = -0.5;
inline constexpr double kFactor = 19.0 / 81.0;  // 0.9 ^ (1 / kDecay) - 1

inline constexpr double kMinStability = 0.01;
inline constexpr double kMinDifficulty = 1.0;
inline constexpr double kMaxDifficulty = 10.0;

// The FSRS-5 memory model: how stability (days) and difficulty (1 to 10) of a card change
// with each rating. Pure functions of the weights.
class Model {
public:
    explicit Model(const std::array<double, 19>& weights = kDefaultWeights) : w_(weights) {}

    // Probability of recall `elapsedDays` after the last review.
    static double retrievability(double elapsedDays, double stability);
    // Days until recall falls to `desiredRetention`, not rounded.
    static double intervalDays(double stability, double desiredRetention);

    // After the first rating of a new card.
    double initialStability(Rating rating) const;
    double initialDifficulty(Rating rating) const;
    // Difficulty after a later rating: moved by the rating, damped near 10, then pulled
    // slightly back towards the initial difficulty of an easy card (mean reversion).
    double nextDifficulty(double difficulty, Rating rating) const;
    // Stability after a successful recall (hard, good or easy) at retrievability `r`.
    double recallStability(double difficulty, double stability, double r, Rating rating) const;
    // Stability after a lapse (again) at retrievability `r`; never above the short-term
    // stability an again would give.
    double forgetStability(double difficulty, double stability, double r) const;
    // Stability after a review on the day of the last one.
    double shortTermStability(double stability, Rating rating) const;

private:
    double rawInitialDifficulty(Rating rating) const;
    std::array<double, 19> w_;
};

}  // namespace tessary::fsrs
