#include "platform/help.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "platform/chmbrowser.h"
#include "platform/chmfile.h"
#include "platform/helpfilecopy.h"
#include "platform/helpviewer.h"
#include "resources/stringtable.h"

namespace vornak {

namespace {

// Process-wide: the help file is the program's own, found once at start-up,
// and every Ayuda button of every window opens its topics in the one
// viewer window. lastTopic and requestCount are what the tests read.
QString helpFilePath;
QString lastTopic;
int requestCount = 0;
QPointer<HelpViewer> viewer;

// Whether the file has that topic. The file is closed again on return,
// before the viewer opens it: on Windows chmlib opens a file for itself
// alone.
bool helpFileHas(const QString& helpFile, const QString& topic) {
    const ChmFile probe(helpFile);
    return probe.contains(ChmBrowser::topicUrl(topic).path());
}

} // namespace

void InitHelpFilePath(const QString& programDir) {
    const QString fileName = QString::fromUtf16(Str(StrId::HelpFileName));
    const QString source = QDir(programDir).filePath(fileName);
    const QString copy = CopyFileIntoPrivateDir(source, PrivateHelpDir(), fileName);
    helpFilePath = copy.isEmpty() ? source : copy;
}

QString HelpFilePath() {
    return helpFilePath;
}

void SetHelpFilePath(const QString& path) {
    helpFilePath = path;
}

void ShowHelpTopic(const QString& topic) {
    lastTopic = topic;
    ++requestCount;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        !QFileInfo(helpFilePath).isFile()) {
        return;
    }
    if (!viewer) {
        // The window is made only for a topic it can show.
        if (!helpFileHas(helpFilePath, topic)) {
            return;
        }
        viewer = new HelpViewer;
    }
    // The window the request came from: the dialog whose Ayuda was
    // pressed, or the main window; the viewer opens beside it.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    if (owner == viewer)
        owner = nullptr;
    viewer->showTopic(helpFilePath, topic, owner);
}

QString LastHelpTopic() {
    return lastTopic;
}

int HelpRequestCount() {
    return requestCount;
}

HelpViewer* HelpViewerWindow() {
    return viewer;
}

void CloseHelpViewer() {
    delete viewer.data();
}

} // namespace vornak
