/*
 * Keeps a set of line numbers as ascending half-open runs [first, end) with a running count of
 * lines, so lookups are binary searches over the runs. add merges every run it touches, remove
 * cuts runs at its ends, and append extends the last run; each keeps the runs disjoint and apart
 * and count_ equal to their total length.
 */
#include "platform/lineselection.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace vornak {

bool LineSelection::contains(int line) const {
    return containsAnyOf(line, line);
}

bool LineSelection::containsAnyOf(int first, int last) const {
    if (first > last)
        std::swap(first, last);
    // The first run that ends after first.
    const auto run = std::upper_bound(runs_.begin(), runs_.end(), first,
                                      [](int line, const Run& r) { return line < r.end; });
    // Runs are half-open, so a run overlaps first .. last when it ends after first and starts no
    // later than last.
    return run != runs_.end() && run->first <= last;
}

void LineSelection::add(int first, int last) {
    if (first > last)
        std::swap(first, last);
    int end = last + 1;
    // The runs that touch or overlap first .. last merge with it.
    auto from = std::lower_bound(runs_.begin(), runs_.end(), first,
                                 [](const Run& r, int line) { return r.end < line; });
    // Runs starting exactly at end are adjacent and merge too: with runs 2..4 and 8..9, adding
    // 5..7 gives end 8, one run 2..9, and count 5 becoming 8.
    auto to = std::upper_bound(from, runs_.end(), end,
                               [](int line, const Run& r) { return line < r.first; });
    for (auto run = from; run != to; ++run) {
        count_ -= run->end - run->first;
        first = std::min(first, run->first);
        end = std::max(end, run->end);
    }
    count_ += end - first;
    from = runs_.erase(from, to);
    runs_.insert(from, Run{first, end});
}

void LineSelection::remove(int first, int last) {
    if (first > last)
        std::swap(first, last);
    const int end = last + 1;
    auto from = std::upper_bound(runs_.begin(), runs_.end(), first,
                                 [](int line, const Run& r) { return line < r.end; });
    auto to = std::lower_bound(from, runs_.end(), end,
                               [](const Run& r, int line) { return r.first < line; });
    if (from == to)
        return;
    // What is left of the first and the last run overlapped.
    std::vector<Run> left;
    if (from->first < first)
        left.push_back({from->first, first});
    // Only the outermost runs can reach past the removed range: removing 4..5 from 2..9 leaves
    // 2..3 and 6..9.
    if (std::prev(to)->end > end)
        left.push_back({end, std::prev(to)->end});
    for (auto run = from; run != to; ++run)
        count_ -= run->end - run->first;
    for (const Run& run : left)
        count_ += run.end - run.first;
    from = runs_.erase(from, to);
    runs_.insert(from, left.begin(), left.end());
}

void LineSelection::clear() {
    runs_.clear();
    count_ = 0;
}

void LineSelection::append(int first, int last) {
    assert(first <= last && (runs_.empty() || first >= runs_.back().end));
    count_ += last + 1 - first;
    // Extending a run that ends at first keeps the runs apart, so adjacent appends stay one run.
    if (!runs_.empty() && runs_.back().end == first)
        runs_.back().end = last + 1;
    else
        runs_.push_back({first, last + 1});
}

} // namespace vornak
