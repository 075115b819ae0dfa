// Vornak: a virtual enzyme-kinetics laboratory.
//
// vornak [--lang es|en] [FILE]: FILE, a saved laboratory, is loaded once
// the program has started. --lang chooses the language over the one chosen
// in the program and the desktop's.
//
// VORNAK_EXIT_AFTER_INTRO=1 ends the program as soon as the Intro dialog
// has been painted, with exit code 0: the start-up benchmark times that.
#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "lab/system.h"
#include "shell/application.h"
#include "shell/languagesetting.h"
#include "shell/startupdialogs.h"

namespace {

class CloseAfterPaint : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            auto* dialog = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });
        }
        return false;
    }

  private:
    bool done_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Lets the desktop match the window to its launcher entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vornak.Vornak"));
    QStringList arguments = QCoreApplication::arguments();
    const vornak::LanguageArgument lang = vornak::TakeLanguageArgument(arguments);
    if (!lang.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(lang.error));
        return 2;
    }
    vornak::InitProcessValues(app, vornak::StartupLanguage(
                                       lang.language, vornak::StoredLanguage(),
                                       [](const char* name) { return std::getenv(name); },
                                       vornak::DesktopLanguages()));

    vornak::StartupDialogObserver onStartupDialog;
    if (qEnvironmentVariableIntValue("VORNAK_EXIT_AFTER_INTRO") == 1) {
        onStartupDialog = [](vornak::StartupDialog& dialog) {
            dialog.installEventFilter(new CloseAfterPaint(&dialog));
        };
    }

    // "vornak FILE", as a file manager opens a laboratory: the first argument
    // that is not an option (Qt has taken its own out of the list). It is
    // opened by the bytes it came as: Qt's copy has U+FFFD in place of a
    // Latin-1 name's letters and would name no file. QApplication has taken
    // its own options out of argv too, so the raw argument is the first
    // one Qt reads as this.
    std::string fileToOpen;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-'))) {
            const std::vector<std::string> raw = vornak::CommandLineArguments(argc, argv);
            for (std::size_t j = 1; j < raw.size() && fileToOpen.empty(); ++j)
                if (QString::fromUtf8(raw[j]) == arguments[i])
                    fileToOpen = raw[j];
            break;
        }
    }

    vornak::Application vornak(vornak::ProcessEntropy(), vornak::ProcessNoise(),
                               std::move(onStartupDialog));
    if (!vornak.start(fileToOpen))
        return 0;
    return app.exec();
}
