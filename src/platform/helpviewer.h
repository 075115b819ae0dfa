// The help viewer: one top-level window of its own, kept for the whole run
// and reused for every topic. It belongs to no dialog, so it stays open when
// the dialog that asked for it closes, and does not keep the program alive.
#pragma once

#include <QWidget>

namespace vornak {

class ChmBrowser;

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    HelpViewer();

    // Shows the topic and brings the window forward; false (and nothing
    // shown) when the file or the topic cannot be read.
    bool showTopic(const QString& helpFile, const QString& topic);
    ChmBrowser* browser() const { return browser_; }

  private:
    void updateTitle();

    ChmBrowser* browser_;
};

} // namespace vornak
