/*
 * Exercises planRows, which turns a store report into a reload, a batch of row changes or nothing,
 * and RowMirror, which reads row values from a live list when asked and keeps some of them. The
 * tests write to Live first, then plan the report from the mirror's old count and the list's new
 * one, and carry it out with applyPlan. Between the write and the plan the two lists differ, and
 * several checks look at just that gap. Live counts its reads, so the tests can tell a kept row
 * from a fresh one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/RowMirror.h"

namespace tessary {
namespace {

// A live list the test moves by hand, as writes move the store's list before their report.
class Live final : public WordList {
public:
    explicit Live(int n) {
        for (int i = 0; i < n; ++i) add("w" + std::to_string(i));
    }
    std::size_t count() const override { return names.size(); }
    // Id and name are the same text, so a wrong row shows up in a comparison. An index past the
    // end throws from names.at instead of returning a made-up word.
    Word at(std::size_t index) const override {
        ++reads;
        Word w;
        w.setId(names.at(index));
        w.setName(names.at(index));
        return w;
    }
    void add(const std::string& name) { names.push_back(name); }
    std::vector<std::string> names;
    // Mutable because at() is const. Tests set it back to 0 to count the reads of one stretch.
    mutable int reads = 0;
};

// Deletions are positions in the list before the writes, insertions positions in the list after
// them.
StoreChange update(std::vector<std::size_t> deletions, std::vector<std::size_t> insertions) {
    StoreChange c;
    c.kind = StoreChange::Kind::update;
    c.deletions = std::move(deletions);
    c.insertions = std::move(insertions);
    return c;
}

using Mirror = RowMirror<std::string>;
// The mirror goes on reading through this pointer, so the list must outlive it; each test declares
// Live first.
Mirror mirrorOf(const Live* live, std::size_t keep = Mirror::kDefaultKeep) {
    return Mirror(
        live,
        [](const WordList& list, std::size_t index) {
            // The word is a local, so its name is copied into a string of its own before it goes.
            const Word word = list.at(index);
            return std::string(*word.name());
        },
        keep);
}

// Applies a plan the way a list model does: runs of deletions bottom up, then insertions.
void applyPlan(Mirror& mirror, const RowPlan& plan) {
    if (plan.kind == RowPlan::Kind::reload) mirror.reload();
    if (plan.kind != RowPlan::Kind::batch) return;
    const auto deletions = RowBatch::runs(plan.batch.deletions);
    // Bottom up, because deletions name old positions: for {0, 2} of three rows, removing 0 first
    // would leave no row 2. Insertions name final positions, so they go in ascending order.
    for (auto run = deletions.rbegin(); run != deletions.rend(); ++run) mirror.removeRows(run->first, run->second);
    for (const auto& [first, last] : RowBatch::runs(plan.batch.insertions)) mirror.insertRows(first, last);
}

std::vector<std::string> rows(Mirror& mirror) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < mirror.count(); ++i) {
        // A row the mirror cannot give becomes "?", so a comparison fails readably instead of
        // dereferencing null.
        const std::string* row = mirror.row(i);
        out.push_back(row ? *row : "?");
    }
    return out;
}

TEST(RowPlanTest, ReportsBecomeBatchesOnlyWhenTheyFit) {
    struct Case {
        const char* what;
        StoreChange change;
        std::size_t shown, live;
        RowPlan::Kind kind;
        std::vector<std::size_t> deletions, insertions;
    };
    // Left as constructed: a default StoreChange stands for the first report, which plans a
    // reload.
    StoreChange initial;
    StoreChange error;
    error.kind = StoreChange::Kind::error;
    StoreChange modified = update({}, {});
    modified.modifications = {1};
    // A batch fits when shown minus deletions plus insertions equals live and each position is in
    // range. "Deletion past the end" has matching counts (3 - 1 + 1 = 3), so only the range of 7
    // gives it away. Repeats count once: {2, 0, 2} removes two rows, not three.
    const Case cases[] = {
        {"first report", initial, 0, 5, RowPlan::Kind::reload, {}, {}},
        {"error", error, 3, 3, RowPlan::Kind::none, {}, {}},
        {"nothing changed", update({}, {}), 3, 3, RowPlan::Kind::none, {}, {}},
        {"modifications alone", modified, 3, 3, RowPlan::Kind::none, {}, {}},
        {"shrank without saying", update({}, {}), 3, 2, RowPlan::Kind::reload, {}, {}},
        {"one saved", update({}, {3}), 3, 4, RowPlan::Kind::batch, {}, {3}},
        {"one removed", update({1}, {}), 3, 2, RowPlan::Kind::batch, {1}, {}},
        {"unsorted with repeats", update({2, 0, 2}, {1, 0, 1}), 3, 3, RowPlan::Kind::batch, {0, 2}, {0, 1}},
        {"all removed", update({0, 1, 2}, {}), 3, 0, RowPlan::Kind::batch, {0, 1, 2}, {}},
        {"deletion past the end", update({7}, {3}), 3, 3, RowPlan::Kind::reload, {}, {}},
        {"insertion past the end", update({}, {5}), 3, 4, RowPlan::Kind::reload, {}, {}},
        {"counts disagree", update({0}, {}), 3, 3, RowPlan::Kind::reload, {}, {}},
    };
    for (const Case& c : cases) {
        const RowPlan plan = planRows(c.change, c.shown, c.live);
        EXPECT_EQ(plan.kind, c.kind) << c.what;
        EXPECT_EQ(plan.batch.deletions, c.deletions) << c.what;
        EXPECT_EQ(plan.batch.insertions, c.insertions) << c.what;
    }
}

TEST(RowPlanTest, BatchesTellWhereEachRowEndsUp) {
    const RowBatch batch{{1, 2, 5}, {0, 4}};  // of 7 rows: a b c d e f g -> X a d e Y g
    // Row 6 (g) has three deletions before it, so it drops to 3; the insertion at 0 pushes it to 4
    // and the one at 4 to 5. Deleted rows have no place afterwards.
    const std::vector<std::optional<std::size_t>> expected = {1, std::nullopt, std::nullopt, 2, 3, std::nullopt, 5};
    for (std::size_t before = 0; before < expected.size(); ++before)
        EXPECT_EQ(batch.after(before), expected[before]) << before;
    using Runs = std::vector<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(RowBatch::runs({}), Runs{});
    // Both ends of a run are included, so a lone 5 is {5, 5}.
    EXPECT_EQ(RowBatch::runs({0, 1, 2, 5, 7, 8}), (Runs{{0, 2}, {5, 5}, {7, 8}}));
}

TEST(RowMirrorTest, FollowsReportsAndReadsOnlyTheRowsAskedFor) {
    Live live(1000);
    Mirror mirror = mirrorOf(&live);
    EXPECT_EQ(mirror.count(), 0u);  // nothing until the first report
    applyPlan(mirror, planRows({}, mirror.count(), live.count()));
    EXPECT_EQ(mirror.count(), 1000u);
    // A reload takes over the count alone; values are read when a row is asked for.
    EXPECT_EQ(live.reads, 0);
    ASSERT_NE(mirror.row(500), nullptr);
    EXPECT_EQ(*mirror.row(500), "w500");
    EXPECT_EQ(live.reads, 1) << "kept once read";

    // Row 10 goes and a word is saved; the report follows the writes.
    live.names.erase(live.names.begin() + 10);
    live.add("new");
    // One word went and one came, so both counts are 1000 and only the report tells that rows
    // moved.
    applyPlan(mirror, planRows(update({10}, {999}), mirror.count(), live.count()));
    EXPECT_EQ(*mirror.row(499), "w500") << "the kept row moved up with its word";
    EXPECT_EQ(*mirror.row(999), "new");
    EXPECT_EQ(*mirror.row(10), "w11");
    EXPECT_EQ(mirror.row(1000), nullptr);
}

TEST(RowMirrorTest, BetweenAWriteAndItsReportRowsKeepTheirOwnWords) {
    Live live(5);
    Mirror mirror = mirrorOf(&live);
    mirror.reload();
    ASSERT_EQ(*mirror.row(0), "w0");
    live.names.erase(live.names.begin());  // written, not yet reported
    EXPECT_FALSE(mirror.inStep());
    EXPECT_EQ(*mirror.row(0), "w0") << "a row in sight still stands for its word";
    // List position 3 now holds w4 while row 3 still stands for w3, so reading it would give the
    // wrong word.
    EXPECT_EQ(mirror.row(3), nullptr) << "a row never read cannot be known now";
    EXPECT_FALSE(mirror.peek(3).has_value());
    applyPlan(mirror, planRows(update({0}, {}), mirror.count(), live.count()));
    EXPECT_TRUE(mirror.inStep());
    EXPECT_EQ(rows(mirror), (std::vector<std::string>{"w1", "w2", "w3", "w4"}));
}

TEST(RowMirrorTest, KeepsABoundedNumberOfRowsNearestTheLastAskedFor) {
    Live live(100);
    Mirror mirror = mirrorOf(&live, 10);
    mirror.reload();
    for (std::size_t i = 0; i < 100; ++i) mirror.row(i);
    // Reading upwards leaves rows 90 to 99 kept, the ten nearest the last one asked for.
    EXPECT_EQ(mirror.keptCount(), 10u);
    live.reads = 0;
    for (std::size_t i = 90; i < 100; ++i) mirror.row(i);
    EXPECT_EQ(live.reads, 0) << "the last rows read are the ones kept";
    mirror.row(0);
    EXPECT_EQ(live.reads, 1);
    // Row 0 took the place of a kept row, so the bound still holds.
    EXPECT_EQ(mirror.keptCount(), 10u);
    mirror.forgetRows();
    EXPECT_EQ(mirror.keptCount(), 0u);
    // A peek reads without keeping.
    EXPECT_EQ(mirror.peek(5), "w5");
    EXPECT_EQ(mirror.keptCount(), 0u);
}

TEST(RowMirrorTest, WithoutAListThereAreNoRows) {
    Mirror mirror = mirrorOf(nullptr);
    mirror.reload();
    EXPECT_EQ(mirror.count(), 0u);
    // With no list the mirror is out of step even though it has no rows.
    EXPECT_FALSE(mirror.inStep());
    EXPECT_EQ(mirror.row(0), nullptr);
}

TEST(RowMirrorTest, RandomReportsKeepTheRowsEqualToTheList) {
    // Writes of every kind, folded into reports the way the store folds a turn's writes.
    Live live(50);
    // Keeping 16 of about 50 rows makes each batch meet both kept and unread rows.
    Mirror mirror = mirrorOf(&live, 16);
    mirror.reload();
    unsigned seed = 1;
    auto next = [&](unsigned n) {
        // A fixed seed makes a failing round repeatable. The high bits are used because the low
        // bits of such a generator repeat after short cycles.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int serial = 0;
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> before = live.names;
        // The extra one lets the index fall just past the end, and keeps the modulus above zero
        // when no rows are left.
        for (std::size_t i = 0; i < 20; ++i) mirror.row(next(static_cast<unsigned>(mirror.count() + 1)));
        const unsigned removals = next(4), additions = next(4);
        for (unsigned r = 0; r < removals && !live.names.empty(); ++r)
            live.names.erase(live.names.begin() + next(static_cast<unsigned>(live.names.size())));
        // The serial runs on across rounds, so a removed name does not come back and can be
        // searched for as an identity.
        for (unsigned a = 0; a < additions; ++a) live.add("n" + std::to_string(serial++));
        // The report: positions of the words that went, and of those that came.
        StoreChange change = update({}, {});
        for (std::size_t i = 0; i < before.size(); ++i)
            if (std::find(live.names.begin(), live.names.end(), before[i]) == live.names.end())
                change.deletions.push_back(i);
        for (std::size_t i = 0; i < live.names.size(); ++i)
            if (std::find(before.begin(), before.end(), live.names[i]) == before.end()) change.insertions.push_back(i);
        applyPlan(mirror, planRows(change, mirror.count(), live.count()));
        // Stops at the first mismatch, since each later round builds on this state.
        ASSERT_EQ(rows(mirror), live.names) << round;
    }
}

}  // namespace
}  // namespace tessary
