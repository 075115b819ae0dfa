#pragma once
// Standard output that tells when it could not be written. A result cut
// short by a full disk (`mark ... > notas.csv`) or written to nowhere
// (`> /dev/full`) must not end with exit status 0: every command writes
// through std::cout, whose buffer this replaces, and main.cpp asks, after
// the command, whether all of it reached the file.

#include <streambuf>
#include <vector>

namespace vornak::tool {

class CheckedStandardOutput : public std::streambuf {
  public:
    // Takes std::cout's place until destroyed.
    CheckedStandardOutput();
    ~CheckedStandardOutput() override;
    CheckedStandardOutput(const CheckedStandardOutput&) = delete;
    CheckedStandardOutput& operator=(const CheckedStandardOutput&) = delete;

    // Everything written so far flushed, and standard output closed, so that
    // a file system that reports its errors only then (NFS) is heard too. 0
    // when all of it was written, else the errno of the first failure.
    // Anything written after this is dropped.
    int finish();

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    // Writes what is buffered; false (and the reason kept) on failure.
    bool drain();

    std::vector<char> buffer_;
    std::streambuf* previous_ = nullptr;
    int error_ = 0;
    bool closed_ = false;
};

} // namespace vornak::tool
