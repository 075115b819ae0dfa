// The selected lines of a list kept as runs: runs merge where they meet,
// split where a line in the middle goes, and the count follows.
#include <gtest/gtest.h>
#include <vector>

#include "platform/lineselection.h"

namespace vornak {
namespace {

using Runs = std::vector<LineSelection::Run>;

// One step of a case: Add or Remove the lines from first to last, both included, in the order the
// pair is given.
struct Change {
    enum Kind { Add, Remove } kind;
    int first;
    int last;
};
// Short names keep each case of the table below on one line.
constexpr auto kAdd = Change::Add;
constexpr auto kRemove = Change::Remove;

TEST(LineSelection, RunsMergeAndSplit) {
    struct Case {
        const char* name;
        std::vector<Change> changes;
        Runs runs; // first, end (one past the last line)
    };
    // clang-format off
    const Case cases[] = {
        {"one line",                  {{kAdd, 4, 4}},                             {{4, 5}}},
        {"lines given backwards",     {{kAdd, 7, 4}},                             {{4, 8}}},
        {"apart stay apart",          {{kAdd, 4, 4}, {kAdd, 6, 6}},               {{4, 5}, {6, 7}}},
        {"next to each other merge",  {{kAdd, 4, 4}, {kAdd, 5, 5}},               {{4, 6}}},
        {"a line between joins two",  {{kAdd, 4, 4}, {kAdd, 6, 6}, {kAdd, 5, 5}}, {{4, 7}}},
        {"over several runs",         {{kAdd, 1, 2}, {kAdd, 5, 5}, {kAdd, 9, 9}, {kAdd, 3, 8}},
                                                                                 {{1, 10}}},
        {"added in any order",        {{kAdd, 9, 9}, {kAdd, 1, 1}, {kAdd, 5, 5}}, {{1, 2}, {5, 6}, {9, 10}}},
        {"a line out of the middle",  {{kAdd, 2, 8}, {kRemove, 5, 5}},            {{2, 5}, {6, 9}}},
        {"the first line out",        {{kAdd, 2, 8}, {kRemove, 2, 2}},            {{3, 9}}},
        {"the last line out",         {{kAdd, 2, 8}, {kRemove, 8, 8}},            {{2, 8}}},
        {"across two runs",           {{kAdd, 1, 3}, {kAdd, 6, 9}, {kRemove, 2, 7}},
                                                                                 {{1, 2}, {8, 10}}},
        {"a run wholly out",          {{kAdd, 1, 1}, {kAdd, 4, 5}, {kAdd, 8, 8}, {kRemove, 3, 6}},
                                                                                 {{1, 2}, {8, 9}}},
        {"lines not selected",        {{kAdd, 4, 5}, {kRemove, 7, 9}},            {{4, 6}}},
        {"everything out",            {{kAdd, 4, 5}, {kRemove, 0, 99}},           {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineSelection selection;
        // Changes are applied in the listed order, since what Remove leaves depends on what was
        // added before it.
        for (const Change& change : c.changes) {
            if (change.kind == kAdd)
                selection.add(change.first, change.last);
            else
                selection.remove(change.first, change.last);
        }
        EXPECT_EQ(selection.runs(), c.runs);
        // The expected count is worked out from the expected runs: {2, 5} and {6, 9} give 3 + 3 =
        // 6 lines.
        int lines = 0;
        for (const LineSelection::Run& run : c.runs)
            lines += run.end - run.first;
        EXPECT_EQ(selection.count(), lines);
        // empty() must agree with the runs, including after a Remove that takes every line out.
        EXPECT_EQ(selection.empty(), c.runs.empty());
    }
}

TEST(LineSelection, LinesInAndOut) {
    LineSelection selection;
    // Lines are appended in ascending order; {2, 3} then {4, 4} make the one run {2, 5} because 4
    // is that run's end.
    selection.append(2, 3);
    selection.append(4, 4); // next to the run before: the same run
    selection.append(8, 9);
    ASSERT_EQ(selection.runs(), (Runs{{2, 5}, {8, 10}}));
    struct Case {
        int first, last;
        bool any;
    };
    // clang-format off
    const Case cases[] = {
        {0, 1, false}, {0, 2, true}, {4, 4, true}, {5, 7, false},
        {7, 5, false}, {7, 8, true}, {9, 9, true}, {10, 20, false}, {0, 20, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // {5, 7} lies wholly in the gap between {2, 5} and {8, 10}, so it is false, and so is {7,
        // 5} given the other way round; {4, 4} hits the last line of the first run.
        EXPECT_EQ(selection.containsAnyOf(c.first, c.last), c.any) << c.first << ".." << c.last;
        // Single-line cases also check contains, which must agree with containsAnyOf.
        if (c.first == c.last) {
            EXPECT_EQ(selection.contains(c.first), c.any) << c.first;
        }
    }
    EXPECT_EQ(selection.firstLine(), 2);
    // Five lines: 2, 3 and 4 from the first run, 8 and 9 from the second.
    EXPECT_EQ(selection.count(), 5);
}

} // namespace
} // namespace vornak
