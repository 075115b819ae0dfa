// The selected lines of a list as runs of consecutive lines, in order.
// A series spread over a long run is thousands of runs, not hundreds of
// thousands of lines: asking whether a line is selected is a binary search,
// and selecting a whole series is one pass over it.
#pragma once

#include <vector>

namespace vornak {

class LineSelection {
  public:
    // Lines first .. end - 1.
    struct Run {
        int first;
        int end;
        bool operator==(const Run&) const = default;
    };

    bool contains(int line) const;
    // Whether any of the lines first .. last is selected.
    bool containsAnyOf(int first, int last) const;
    bool empty() const { return runs_.empty(); }
    int count() const { return count_; }
    // The first selected line; the selection must not be empty.
    int firstLine() const { return runs_.front().first; }
    const std::vector<Run>& runs() const { return runs_; }

    // Lines first .. last, in or out. Either may be the larger.
    void add(int first, int last);
    void remove(int first, int last);
    void clear();
    // Adds lines first .. last after every line selected so far: the way to
    // build a selection in one pass in line order.
    void append(int first, int last);

    bool operator==(const LineSelection& other) const { return runs_ == other.runs_; }

  private:
    std::vector<Run> runs_; // disjoint, apart and ascending
    int count_ = 0;
};

} // namespace vornak
