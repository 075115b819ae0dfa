// The help file for one test, and a help viewer of its own. The viewer is
// process-wide on purpose (every Ayuda of every window opens its topics in
// the one window), so one that a test opened would otherwise stay on
// screen, and be the active window that takes the keys, for the tests
// after it. A ScopedHelpFile closes any viewer and names the file when it
// is made, and closes the viewer and gives back the file named before when
// it goes, also after a test that failed half-way.
#pragma once

#include <QString>

#include "platform/help.h"

namespace vornak::test {

class ScopedHelpFile {
  public:
    explicit ScopedHelpFile(const QString& path) : previous_(HelpFilePath()) {
        CloseHelpViewer();
        SetHelpFilePath(path);
    }
    ~ScopedHelpFile() {
        CloseHelpViewer();
        SetHelpFilePath(previous_);
    }
    ScopedHelpFile(const ScopedHelpFile&) = delete;
    ScopedHelpFile& operator=(const ScopedHelpFile&) = delete;

  private:
    QString previous_;
};

} // namespace vornak::test
