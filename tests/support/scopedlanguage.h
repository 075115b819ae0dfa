// The program's language for one test, given back when the test ends.
#pragma once

#include "resources/language.h"

namespace vornak::test {

class ScopedLanguage {
  public:
    explicit ScopedLanguage(Language language) : previous_(CurrentLanguage()) {
        SetCurrentLanguage(language);
    }
    ~ScopedLanguage() { SetCurrentLanguage(previous_); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

  private:
    Language previous_;
};

} // namespace vornak::test
