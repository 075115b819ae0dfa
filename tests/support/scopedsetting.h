// One of the program's process-wide settings (the language, the subscript
// letter) set for one test, or one row of one, and given back when it ends,
// also when the test fails half-way: what a test sets must not decide what
// the tests after it see, in whatever order they run.
#pragma once

namespace vornak::test {

template <class T, T (*Get)(), void (*Set)(T)> class ScopedSetting {
  public:
    explicit ScopedSetting(T value) : previous_(Get()) { Set(value); }
    ~ScopedSetting() { Set(previous_); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

  private:
    T previous_;
};

} // namespace vornak::test
