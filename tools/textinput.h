#pragma once
// Text on standard input as teachers give it: pasted from a spreadsheet or
// saved by an editor that puts a byte-order mark first.

#include <cstdio>
#include <string>
#include <vector>

namespace vornak::tool {

class InputLines {
  public:
    explicit InputLines(std::FILE* in) : in_(in) {}

    // The next line without its '\n', the first one without a UTF-8
    // byte-order mark. False at the end, and also when reading failed:
    // then error() gives the reason.
    bool next(std::string& line);

    int lineNumber() const { return lineNumber_; }
    const std::string& error() const { return error_; }

  private:
    std::FILE* in_;
    int lineNumber_ = 0;
    std::string error_;
    bool done_ = false;
};

// A line with nothing to read: blanks only, or a '#' comment, such as a
// "# volume pH S I" header.
bool IsBlankOrComment(const std::string& line);

// The blank-separated words of a line.
std::vector<std::string> Words(const std::string& line);

} // namespace vornak::tool
