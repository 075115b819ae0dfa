#include "shell/application.h"

#include <QApplication>
#include <QLocale>

#include "lab/clock.h"
#include "lab/run.h"
#include "platform/help.h"
#include "platform/icons.h"
#include "platform/subscript.h"
#include "platform/translation.h"
#include "print/printjob.h"
#include "shell/languagesetting.h"
#include "shell/mainwindow.h"
#include "shell/startupdialogs.h"
#include "ui/filedialogs.h"

namespace vornak {

void InitProcessValues(QApplication& app, Language language) {
    SetCurrentLanguage(language);
    // Dates, numbers and the file types Qt's file dialog shows follow the
    // edition, not a desktop in another language (vornak --lang es on an
    // English desktop); the desktop's country is kept where it speaks the
    // edition's language.
    const QLocale::Language wanted =
        language == Language::Spanish ? QLocale::Spanish : QLocale::English;
    QLocale::setDefault(QLocale::system().language() == wanted ? QLocale::system()
                                                               : QLocale(wanted));
    // Qt's own dialogs speak English by themselves; only the Spanish
    // edition loads their translation.
    if (language == Language::Spanish)
        InstallSpanishTranslation(app);
    SetSubscriptTextsEnabled(DetectSubscriptSupport());
    InitHelpFilePath(QCoreApplication::applicationDirPath());
    QApplication::setWindowIcon(AppIcon());
}

Application::Application(EntropySource& entropy, NoiseGenerator& noise,
                         StartupDialogObserver onStartupDialog)
    : lab_{state_, ui_, entropy, noise}, onStartupDialog_(std::move(onStartupDialog)) {}

Application::~Application() {
    delete window_.data();
}

MainWindow* Application::mainWindow() const {
    return window_;
}

bool Application::start(const std::string& fileToOpen) {
    auto* window = new MainWindow(lab_, session_);
    window_ = window;
    ui_.setMainWindow(window);
    window->setPrinterSetupHandler([](QWidget* owner) { SetUpPrinter(owner); });
    window->setLanguageStore([](Language language) { return StoreLanguage(language); });
    // The Imprimir buttons of the result dialogs and lists. A failure has
    // been told to the student by the job itself.
    window->setPrintFunction([](QWidget* owner, PrintKind kind, const PrintSource& source) {
        RunPrintJob(owner, kind, source);
    });
    // Destroying the main window, however it happens, ends the program,
    // even while a help window is still open.
    QObject::connect(window, &QObject::destroyed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    if (!RunStartupDialogs(window, onStartupDialog_)) {
        delete window;
        return false;
    }

    window->show();
    state_.frozenAliquots = 6;
    state_.thawedVolume = 0;
    window->createPanels();
    ResetClock(lab_);
    if (fileToOpen.empty() || !LoadNamedFile(lab_, session_, fileToOpen))
        ResetRun(lab_);
    return true;
}

} // namespace vornak
