// What the program remembers for the whole session (the data file's name
// and folder, the printer choice) stays process-wide on purpose, so a test
// that depends on it starts from a session that remembers nothing: a
// FreshSession forgets it when it is made and again when it goes, so that
// neither the tests before nor a test that fails half-way decides what the
// next one sees. Forget is the program's own function that forgets it
// (ResetDataFileNames, ForgetSessionPrinterChoice).
#pragma once

namespace vornak::test {

template <void (*Forget)()> class FreshSession {
  public:
    FreshSession() { Forget(); }
    ~FreshSession() { Forget(); }
    FreshSession(const FreshSession&) = delete;
    FreshSession& operator=(const FreshSession&) = delete;
};

} // namespace vornak::test
