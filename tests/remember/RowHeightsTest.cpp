/*
 * Compares the row heights and their running sums with a plain vector that goes through the same
 * changes. After each step expectSums() adds the heights up one by one and checks tops, total and
 * the lookup from position to row against that. The empty list is tested apart, and a list of
 * 100,000 rows is checked against a formula instead of a vector.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "Controllers/Remember/Views/RowHeights.h"

namespace tessary {
namespace {

// The sums, walked the slow way.
void expectSums(const RowHeights& heights, const std::vector<int>& expected) {
    // A failed ASSERT leaves this helper before rows are compared that one side may not have; the
    // calling test itself goes on.
    ASSERT_EQ(heights.size(), expected.size());
    std::int64_t top = 0;
    for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(heights.height(row), expected[row]) << row;
        EXPECT_EQ(heights.top(row), top) << row;
        EXPECT_EQ(heights.rowAt(top), row) << row;
        // A row owns the positions from its top up to, but not including, the next top. With
        // heights 30 and 67, position 29 is row 0 and 30 is row 1. This check needs heights above
        // zero, as an empty row would own no position.
        EXPECT_EQ(heights.rowAt(top + expected[row] - 1), row) << row;
        top += expected[row];
    }
    EXPECT_EQ(heights.total(), top);
    // Positions at or past the total give the row count, one past the last row, and negative ones
    // give row 0.
    EXPECT_EQ(heights.rowAt(top), expected.size());
    EXPECT_EQ(heights.rowAt(-5), 0u);
}

TEST(RowHeightsTest, SumsFollowEveryKindOfChange) {
    RowHeights heights;
    std::vector<int> model(37, 67);
    heights.reset(37, 67);
    expectSums(heights, model);

    struct Step {
        enum { set, insert, erase } kind;
        std::size_t at, count;
        int height;
    };
    // The steps build on each other: 37 rows grow to 40, 42 and 47, then shrink to 46, 44 and 32.
    // Row 40 is an append, the erase of 1000 clears the list, and the last insert starts from
    // empty.
    const Step steps[] = {
        {Step::set, 0, 1, 30},    {Step::set, 36, 1, 49},    {Step::set, 17, 1, 67},  // the same: nothing
        {Step::insert, 0, 3, 67}, {Step::insert, 40, 2, 50}, {Step::insert, 20, 5, 67},
        {Step::erase, 0, 1, 0},   {Step::erase, 44, 2, 0},   {Step::erase, 10, 12, 0},
        {Step::set, 5, 1, 12},    {Step::erase, 0, 1000, 0}, {Step::insert, 0, 4, 9},
    };
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::set:
                heights.set(step.at, step.height);
                model[step.at] = step.height;
                break;
            case Step::insert:
                heights.insert(step.at, step.count, step.height);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(step.at), step.count, step.height);
                break;
            case Step::erase: {
                heights.erase(step.at, step.count);
                // The vector needs a range inside its bounds, while erase() of the heights takes
                // the full count and stops at the end itself: 1000 asked of 32 rows removes 32.
                const std::size_t n = std::min(step.count, model.size() - step.at);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(step.at),
                            model.begin() + static_cast<std::ptrdiff_t>(step.at + n));
                break;
            }
        }
        expectSums(heights, model);
    }
}

TEST(RowHeightsTest, AnEmptyListHasNoRows) {
    RowHeights heights;
    EXPECT_EQ(heights.total(), 0);
    EXPECT_EQ(heights.rowAt(0), 0u);
    EXPECT_EQ(heights.rowAt(100), 0u);
    heights.set(3, 10);  // no such row: nothing
    EXPECT_EQ(heights.size(), 0u);
}

TEST(RowHeightsTest, AHundredThousandRowsAnswerAnywhere) {
    RowHeights heights;
    heights.reset(100000, 67);
    for (std::size_t row = 0; row < 100000; row += 7) heights.set(row, 30);
    // Every seventh row is 30 tall, the rest 67.
    auto top = [](std::size_t row) {
        // (row + 6) / 7 rounds up and so counts the short rows before this one. For row 8 that is
        // 2, rows 0 and 7, leaving 6 tall ones: 60 + 402 = 462.
        return static_cast<std::int64_t>((row + 6) / 7) * 30 + static_cast<std::int64_t>(row - (row + 6) / 7) * 67;
    };
    for (std::size_t row : {0u, 1u, 6u, 7u, 8u, 49999u, 99999u}) {
        EXPECT_EQ(heights.top(row), top(row)) << row;
        EXPECT_EQ(heights.rowAt(top(row) + 1), row) << row;
    }
    EXPECT_EQ(heights.total(), top(100000));
}

}  // namespace
}  // namespace tessary
