#include "standardoutput.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace vornak::tool {
namespace {

// Large enough that a whole class's table is a few writes.
constexpr std::size_t kBufferSize = std::size_t{64} << 10;

} // namespace

CheckedStandardOutput::CheckedStandardOutput() : buffer_(kBufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    // Our buffer is the only one: stdio's would hold bytes (and their
    // failure) back until a later call.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    previous_ = std::cout.rdbuf(this);
}

CheckedStandardOutput::~CheckedStandardOutput() {
    drain();
    std::cout.rdbuf(previous_);
}

bool CheckedStandardOutput::drain() {
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (size == 0 || error_ != 0 || closed_) {
        return error_ == 0; // after a failure the rest is dropped, not retried
    }
    errno = 0;
    if (std::fwrite(buffer_.data(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
        error_ = errno != 0 ? errno : EIO;
    }
    return error_ == 0;
}

CheckedStandardOutput::int_type CheckedStandardOutput::overflow(int_type c) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int CheckedStandardOutput::sync() {
    return drain() ? 0 : -1;
}

int CheckedStandardOutput::finish() {
    drain();
    errno = 0;
    closed_ = true;
    if (std::fclose(stdout) != 0 && error_ == 0) {
        error_ = errno != 0 ? errno : EIO;
    }
    return error_;
}

} // namespace vornak::tool
