// Every window inside the available area of the screen it opens on, with
// its buttons in reach. CMake runs these tests once per screen size and
// scale factor; a test here only reads the screen it was given.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "contrast.h"
#include "modalresponder.h"
#include "pictures.h"
#include "platform/dialogbuilder.h"
#include "platform/help.h"
#include "platform/helpviewer.h"
#include "platform/messagebox.h"
#include "platform/subscript.h"
#include "resources/dialogtemplate.h"
#include "scopedhelpfile.h"
#include "scopedlanguage.h"
#include "shell/commands.h"
#include "shell/infopanel.h"
#include "shellfixture.h"

namespace vornak::test {
namespace {

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// The window's frame, and every push button in it, inside the screen.
void ExpectOnScreen(const QWidget& window) {
    const QRect screen = Available();
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << Describe(window.frameGeometry()) << " on a screen of " << Describe(screen);
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || !qobject_cast<const QPushButton*>(button))
            continue;
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(screen.contains(global))
            << button->text().toStdString() << " at " << Describe(global);
    }
}

// With VORNAK_SCREENSHOT_DIR set, the window as the screen shows it (at its
// device pixels) is saved there to be looked at, named for the screen.
void Save(QWidget& window, const QString& name) {
    // "screen-1024x768.json@1.5" names the picture "...-1024x768@1.5".
    QString tag = QFileInfo(qEnvironmentVariable("VORNAK_TEST_SCREEN")).fileName();
    tag.remove(QStringLiteral("screen-")).remove(QStringLiteral(".json"));
    SavePicture(window, name + QLatin1Char('-') + tag);
}

// In each language: the English texts have widths of their own.
class ScreensInLanguage : public ::testing::TestWithParam<Language> {
  protected:
    // "main" in Spanish, "main-en" in English.
    static QString Named(const char* name) {
        QString named = QLatin1String(name);
        if (GetParam() == Language::English)
            named += QStringLiteral("-en");
        return named;
    }

  private:
    const ScopedLanguage language_{GetParam()};
};

TEST_P(ScreensInLanguage, MainWindowAndItsPanelsFit) {
    ShellWindow shell;
    MainWindow& window = *shell.window;
    ExperimentRecord assay;
    assay.volume = 10;
    assay.pH = 7;
    assay.substrate = 1;
    assay.velocity = 1.5f;
    shell.state.experiments.push_back(assay);
    window.refresh();
    QApplication::processEvents();
    Save(window, Named("main"));
    if (!qEnvironmentVariableIsEmpty("VORNAK_SCREENSHOT_DIR")) {
        const PaletteRestorer restorer;
        QApplication::setPalette(DarkPalette());
        QApplication::processEvents();
        Save(window, Named("main") + QStringLiteral("-dark"));
    }
    ExpectOnScreen(window);
    // The information panel's lines inside it, drawn smaller where needed.
    const InfoPanel* info = window.findChild<InfoPanel*>();
    ASSERT_NE(info, nullptr);
    const bool subscripts = SubscriptTextsEnabled();
    const InfoPanel::Fitted fitted = InfoPanel::fit(info, info->width(), subscripts);
    EXPECT_LE(InfoPanel::textWidth(info, fitted.text, fitted.tenths), info->width());
    EXPECT_TRUE(fitted.text.contains(QStringLiteral("F1")));
    const QRect screen = Available();
    EXPECT_LE(window.minimumWidth(), screen.width());
    EXPECT_LE(window.minimumHeight(), screen.height());
    // The clock panel, at the right-hand end of the band, in view.
    for (const QWidget* panel :
         window.centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect global(panel->mapToGlobal(QPoint(0, 0)), panel->size());
        EXPECT_TRUE(screen.contains(global)) << Describe(global);
    }
}

// Drawn at the screen's own pixels, so a scaled screen shows it as sharp as
// the text beside it.
TEST(Screens, AbsorbanceGraphAtTheScreensPixels) {
    ShellWindow shell;
    shell.state.experiments.push_back({});
    shell.state.experiments.back().volume = 10;
    shell.state.experiments.back().pH = 7;
    shell.state.experiments.back().substrate = 1;
    shell.state.experiments.back().velocity = 1.5f;
    GraphPanel& graph = *shell.window->graphPanel();
    graph.repaint();
    const qreal ratio = graph.devicePixelRatioF();
    EXPECT_EQ(graph.image().devicePixelRatio(), ratio);
    EXPECT_EQ(graph.image().size(), (QSizeF(graph.size()) * ratio).toSize());
}

TEST_P(ScreensInLanguage, EveryTemplateDialogFits) {
    ShellWindow shell;
    for (const DialogTemplate& t : AllDialogTemplates()) {
        SCOPED_TRACE(t.name);
        TemplateDialog dialog(t, shell.window);
        dialog.show();
        QApplication::processEvents();
        Save(dialog, Named(t.name));
        ExpectOnScreen(dialog);
        // Every control still inside the dialog it was laid out for.
        for (const QWidget* child :
             dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(dialog.rect().contains(child->geometry()))
                << Describe(child->geometry()) << " in " << Describe(dialog.rect());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensInLanguage,
                         ::testing::Values(Language::Spanish, Language::English),
                         [](const auto& info) { return std::string(LanguageCode(info.param)); });

TEST(Screens, FileDialogsFit) {
    for (const int command : {int(CmdSave), int(CmdLoad)}) {
        SCOPED_TRACE(command);
        const FreshDataFileNames fileNames; // the dialogs open on the same folder
        ShellWindow shell;
        shell.state.experiments.push_back({}); // something to save
        bool seen = false;
        OnModal<QFileDialog>(
            [&](QFileDialog* dialog) {
                seen = true;
                ExpectOnScreen(*dialog);
                dialog->reject();
            },
            200);
        shell.window->runCommand(command);
        EXPECT_TRUE(seen);
    }
}

TEST(Screens, MessageBoxFits) {
    ShellWindow shell;
    bool seen = false;
    OnModal<QMessageBox>([&](QMessageBox* box) {
        seen = true;
        ExpectOnScreen(*box);
        box->reject();
    });
    Message m;
    m.text = u"Vornak necesita un poco de espacio para mostrar este mensaje, que es bastante largo "
             u"y ocupa varias líneas en una pantalla pequeña.";
    m.caption = u"Vornak";
    m.owner = Owner::MainWindow;
    ShowMessageBox(shell.window, m);
    EXPECT_TRUE(seen);
}

// The viewer on the language's own file, at a page with figures.
TEST_P(ScreensInLanguage, HelpViewerBesideTheWindowAndOnScreen) {
    ShellWindow shell;
    const ScopedHelpFile helpFile(GetParam() == Language::English
                                      ? QStringLiteral(VORNAK_HELP_FILE_EN)
                                      : QStringLiteral(VORNAK_HELP_FILE));
    ShowHelpTopic(QStringLiteral("bgrn0002.htm"));
    HelpViewer* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    QApplication::processEvents();
    Save(*viewer, Named("help-bgrn0002"));
    ExpectOnScreen(*viewer);
    viewer->close();
}

// Opened from KinRes by its Ayuda button, the viewer leaves the buttons the
// page describes in view (on 1024x768 there is no room beside the dialog).
TEST(Screens, HelpFromADialogKeepsClearOfItsButtons) {
    ShellWindow shell;
    const ScopedHelpFile helpFile(QStringLiteral(VORNAK_HELP_FILE));
    const DialogTemplate* kinRes = nullptr;
    for (const DialogTemplate& t : AllDialogTemplates())
        if (QLatin1String(t.name) == QLatin1String("KinRes"))
            kinRes = &t;
    ASSERT_NE(kinRes, nullptr);
    TemplateDialog dialog(*kinRes, shell.window);
    QRect viewer;
    std::vector<QRect> buttons;
    QTimer::singleShot(0, [&] {
        ShowHelpTopic(QString::fromUtf16(kHelpContentsTopic));
        QApplication::processEvents();
        viewer = HelpViewerWindow()->frameGeometry();
        Save(*HelpViewerWindow(), QStringLiteral("help-from-KinRes"));
        for (const QPushButton* b : dialog.findChildren<QPushButton*>())
            buttons.emplace_back(b->mapToGlobal(QPoint(0, 0)), b->size());
        dialog.accept();
    });
    dialog.exec();
    ASSERT_TRUE(viewer.isValid());
    EXPECT_TRUE(Available().contains(viewer)) << Describe(viewer);
    ASSERT_FALSE(buttons.empty());
    for (const QRect& b : buttons)
        EXPECT_FALSE(viewer.intersects(b)) << Describe(viewer) << " over " << Describe(b);
    HelpViewerWindow()->close();
}

} // namespace
} // namespace vornak::test
