// A whole run through the real main window: an enzyme chosen, a substrate
// series typed and run, analysed, listed, copied to the clipboard, saved,
// changed and loaded back. Every dialog and message is answered as it
// appears; the file dialogs are typed into like a student would.
//
// The entropy source is fixed (FixedEntropy) and the noise generator has
// a fixed seed, so the hidden enzyme and every rate are the same on every
// run: the fit's success is deterministic, and the dialogs it leads to are
// checked against the analysis' own result, not against stored numbers.
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "analysis/analysisresults.h"
#include "modalresponder.h"
#include "platform/templatelistbox.h"
#include "resources/controlids.h"
#include "resources/stringtable.h"
#include "scopedlanguage.h"
#include "shell/application.h"
#include "shell/commands.h"
#include "shell/experimentpanel.h"
#include "shell/mainwindow.h"
#include "shell/startupdialogs.h"
#include "shellfixture.h"
#include "ui/filedialogs.h"
#include "ui/graphpanel.h"

namespace vornak::test {
namespace {

// The file dialog reads its folder in the background and rewrites its
// name field meanwhile; typing waits until it has been up this long.
constexpr int kFileDialogSettleMs = 300;

void acceptStartupDialog(StartupDialog& d) {
    StartupDialog* dp = &d;
    QTimer::singleShot(0, dp, [dp] { Responder::click(*dp, kIdOk); });
}

// Lines of a text ending in "\r\n", without the line ends.
std::vector<QString> splitLines(const QString& text) {
    std::vector<QString> lines;
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines.push_back(line);
    return lines;
}

// Played in each language: every message is compared with the current
// language's text, and the file saved is the same in both (the run's
// enzyme and rates are fixed).
class WholeRunTest : public ShellTest, public ::testing::WithParamInterface<Language> {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    const ScopedLanguage language{GetParam()};

    void typeAssay(ExperimentPanel* panel, const std::array<const char*, 4>& values) {
        for (int i = 0; i < 4; ++i) {
            panel->field(i)->clear();
            QTest::keyClicks(panel->field(i), QString::fromUtf8(values[i]));
        }
        QTest::keyClick(panel->field(panel->currentField()), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // What opening the command's menu and clicking the item does: the
    // menu's rules are applied on opening, and the item must be enabled.
    void runMenuCommand(MainWindow* window, int command) {
        QAction* action = window->commandAction(command);
        ASSERT_NE(action, nullptr) << command;
        bool inPopup = false;
        for (QMenu* popup : window->popups()) {
            if (popup->actions().contains(action)) {
                emit popup->aboutToShow();
                inPopup = true;
            }
        }
        ASSERT_TRUE(inPopup) << command;
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
        QCoreApplication::processEvents();
    }

    std::vector<std::u16string> messagesFrom(std::size_t first) const {
        std::vector<std::u16string> out;
        for (std::size_t i = first; i < MessageLog::shown.size(); ++i)
            out.push_back(MessageLog::shown[i].text);
        return out;
    }

    FixedEntropy entropy;
    NoiseGenerator noise;
    QTemporaryDir dir;
};

TEST_P(WholeRunTest, PlayedAnalysedListedCopiedSavedAndLoadedBack) {
    Responder r;
    r.on("EnzSel", Responder::chooseEnzyme(kFirstEnzymeType)); // protease
    QString enzymeLine;
    r.on("EnzInfo", [&](TemplateDialog& d) {
        if (auto* label = d.controlAs<QLabel>(ctl::EnzInfo::kTypeLine))
            enzymeLine = label->text();
        Responder::click(d, kIdOk);
    });
    r.on("NewDay", Responder::thaw(2));

    Application app(entropy, noise, &acceptStartupDialog);
    MainWindow* window = StartedWindow(app);
    ASSERT_NE(window, nullptr);
    LabState& s = app.state();
    ExperimentPanel* panel = window->experimentPanel();
    ASSERT_EQ(s.enzyme.typeId, kFirstEnzymeType);
    ASSERT_EQ(s.thawedVolume, 1000);

    // 1-2. A substrate series at pH 7, 10 µL, no inhibitor. Five assays
    // take 10:00 to 12:30 and lunch (an OK box, answered by the hook)
    // moves the clock to 13:30; the sixth ends at 14:00. The series starts
    // at 0.5 mM: with this enzyme and 10 µL, 0.1 and 0.2 mM read too slow,
    // and KinSel would rightly pick only four points.
    const std::array<std::array<const char*, 4>, 6> series = {{{"10", "7", "0.5", "0"},
                                                               {"10", "7", "1", "0"},
                                                               {"10", "7", "2", "0"},
                                                               {"10", "7", "3", "0"},
                                                               {"10", "7", "5", "0"},
                                                               {"10", "7", "10", "0"}}};
    const std::size_t beforeSeries = MessageLog::shown.size();
    for (const auto& assay : series)
        typeAssay(panel, assay);
    ASSERT_EQ(s.experiments.size(), 6u);
    ASSERT_EQ(s.progress.nextExperimentNo, 7);
    EXPECT_EQ(s.hour, 14);
    EXPECT_EQ(s.minute, 0);
    EXPECT_EQ(messagesFrom(beforeSeries), (std::vector<std::u16string>{Str(StrId::LunchBreak)}));
    for (const ExperimentRecord& e : s.experiments) {
        SCOPED_TRACE(e.number);
        // No accident with this entropy, and every concentration of the
        // series is fast enough to measure.
        EXPECT_GT(e.velocity, 0.0f);
        EXPECT_EQ(e.pH, 7.0f);
        EXPECT_EQ(e.volume, 10.0f);
        EXPECT_EQ(e.inhibitor, 0.0f);
    }

    // 3. The kinetic analysis from the menu. KinSel opens with the newest
    // series (all six) selected; the fit's result, then the examination
    // when points lie above the substrate limit, then 817.
    QString kinSelCount;
    QString kinSelCaption;
    int kinSelSelected = -1;
    r.on("KinSel", [&](TemplateDialog& d) {
        kinSelCaption = d.windowTitle();
        if (auto* label = d.controlAs<QLabel>(ctl::KinSel::kCount))
            kinSelCount = label->text();
        if (auto* list = d.controlAs<TemplateListBox>(ctl::KinSel::kList))
            kinSelSelected = list->selection().count();
        Responder::click(d, kIdOk);
    });
    r.on("KinRes", Responder::accept());
    r.on("KinExam", Responder::accept());
    const std::size_t beforeAnalysis = MessageLog::shown.size();
    const std::size_t dialogsBefore = r.seen.size();
    runMenuCommand(window, CmdKinetic);

    EXPECT_EQ(kinSelCount, QStringLiteral("6"));
    EXPECT_EQ(kinSelSelected, 6);
    for (const ExperimentRecord& e : s.experiments)
        EXPECT_EQ(e.selection, 1) << e.number;
    // 7. The messages of the analysis, in order: only 817, in the
    // program's caption (a failed fit would have shown 816 instead).
    EXPECT_EQ(messagesFrom(beforeAnalysis),
              (std::vector<std::u16string>{Str(StrId::KineticsTookHalfHour)}));
    ASSERT_EQ(MessageLog::shown.size(), beforeAnalysis + 1);
    EXPECT_EQ(MessageLog::shown.back().caption, std::u16string(Str(StrId::ProgramName)));
    EXPECT_EQ(MessageLog::shown.back().buttons, MsgButtons::Ok);
    ASSERT_EQ(s.progress.kineticDone, 1);
    ASSERT_EQ(s.analyses.size(), 1u);
    const AnalysisRecord analysis = s.analyses.front(); // a copy: the load replaces the list
    EXPECT_EQ(analysis.number, 1);
    EXPECT_EQ(analysis.points, 6);
    EXPECT_EQ(analysis.pH, 7.0f);
    EXPECT_EQ(analysis.inhibitor, 0.0f);
    const KineticResult& k = window->analysisResults().kinetic;
    EXPECT_EQ(analysis.km, k.km);
    EXPECT_EQ(analysis.vmax, k.vmax);
    EXPECT_GT(k.km, 0.0f);
    EXPECT_GT(k.vmax, 0.0f);
    // KinExam shows exactly when some point lies above the limit, and
    // each of those points is then no longer available. With this enzyme
    // no concentration the assay accepts (at most 100 mM) reaches 50 Km,
    // so the examination is not met here; the check still ties the
    // dialogs to the analysis' own count.
    RecordProperty("pointsAboveLimit", k.aboveLimit);
    std::vector<std::string> expectedDialogs = {"KinSel", "KinRes"};
    if (k.aboveLimit > 0)
        expectedDialogs.push_back("KinExam");
    EXPECT_EQ(std::vector<std::string>(r.seen.begin() + static_cast<std::ptrdiff_t>(dialogsBefore),
                                       r.seen.end()),
              expectedDialogs);
    int notAvailable = 0;
    for (const ExperimentRecord& e : s.experiments)
        notAvailable += e.velocity == OutcomeCode::NotAvailable ? 1 : 0;
    EXPECT_EQ(notAvailable, k.aboveLimit);
    // The analysis takes half an hour.
    EXPECT_EQ(s.hour, 14);
    EXPECT_EQ(s.minute, 30);

    // 4. The lists and the clipboard.
    int resLisLines = -1;
    r.on("ResLis", [&](TemplateDialog& d) {
        if (auto* list = d.controlAs<TemplateListBox>(ctl::ResLis::kList))
            resLisLines = list->count();
        Responder::click(d, kIdOk);
    });
    runMenuCommand(window, CmdResultList);
    EXPECT_EQ(resLisLines, 6);

    int anListLines = -1;
    r.on("AnList", [&](TemplateDialog& d) {
        if (auto* list = d.controlAs<TemplateListBox>(ctl::AnList::kList))
            anListLines = list->count();
        Responder::click(d, kIdOk);
    });
    runMenuCommand(window, CmdAnalysisList);
    EXPECT_EQ(anListLines, 1);

    QGuiApplication::clipboard()->clear();
    const std::size_t beforeCopy = MessageLog::shown.size();
    runMenuCommand(window, CmdCopyResults);
    EXPECT_EQ(messagesFrom(beforeCopy),
              (std::vector<std::u16string>{Str(StrId::CopiedToClipboard)}));
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.endsWith(QStringLiteral("\r\n")));
    const std::vector<QString> lines = splitLines(copied);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], QString::fromUtf16(u"No.\tVol\tpH\tS\tI\tV\u2092"));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 6);
        EXPECT_EQ(cells[0], QString::number(s.experiments[i - 1].number));
        // An assay KinExam set aside reads -1 like a failed one.
        if (s.experiments[i - 1].velocity < 0.0f) {
            EXPECT_EQ(cells[5], QStringLiteral("-1"));
        }
    }

    // 5. Save under a name typed without extension: ".vrk" is added.
    const LabState saved = s;
    const std::size_t beforeSave = MessageLog::shown.size();
    const QString target = dir.filePath(QStringLiteral("run.vrk"));
    OnModal<QFileDialog>(
        [&](QFileDialog* d) {
            d->setDirectory(dir.path());
            TypeFileNameAndConfirm(d, QStringLiteral("run"));
        },
        kFileDialogSettleMs);
    runMenuCommand(window, CmdSave);
    ASSERT_TRUE(QFileInfo::exists(target));
    // 148 bytes of fixed block and lists' counts, 36 per assay, 40 per
    // analysis.
    EXPECT_EQ(QFileInfo(target).size(), 148 + 36 * 6 + 40 * 1);
    const std::u16string savedPath = QFileInfo(target).absoluteFilePath().toStdU16String();
    EXPECT_EQ(messagesFrom(beforeSave),
              (std::vector<std::u16string>{FormatText(Str(StrId::DataSavedFormat), {savedPath})}));
    EXPECT_EQ(DataFileTitle(), QStringLiteral("run.vrk"));

    // 6. One more assay changes the run; loading the file brings back what
    // was saved and resets the experiment panel.
    typeAssay(panel, {"10", "7", "10", "0"});
    ASSERT_EQ(s.experiments.size(), 7u);
    ASSERT_EQ(s.progress.nextExperimentNo, 8);
    EXPECT_EQ(s.minute, 0);
    // The panel the load must reset: the assay's values and Repetir.
    EXPECT_EQ(panel->field(2)->text(), QStringLiteral("10"));
    EXPECT_EQ(panel->defaultButton(), ExperimentPanel::DefaultButton::Repeat);
    const std::size_t beforeLoad = MessageLog::shown.size();
    OnModal<QFileDialog>([&](QFileDialog* d) { TypeFileNameAndConfirm(d, QStringLiteral("run")); },
                         kFileDialogSettleMs);
    runMenuCommand(window, CmdLoad);
    EXPECT_EQ(messagesFrom(beforeLoad),
              (std::vector<std::u16string>{FormatText(Str(StrId::DataLoadedFormat), {savedPath})}));

    EXPECT_EQ(s.experiments.size(), saved.experiments.size());
    for (std::size_t i = 0; i < std::min(s.experiments.size(), saved.experiments.size()); ++i) {
        SCOPED_TRACE(i);
        const ExperimentRecord& a = s.experiments[i];
        const ExperimentRecord& b = saved.experiments[i];
        EXPECT_EQ(a.number, b.number);
        EXPECT_EQ(a.volume, b.volume);
        EXPECT_EQ(a.pH, b.pH);
        EXPECT_EQ(a.substrate, b.substrate);
        EXPECT_EQ(a.inhibitor, b.inhibitor);
        EXPECT_EQ(a.velocity, b.velocity);
    }
    ASSERT_EQ(s.analyses.size(), 1u);
    EXPECT_EQ(s.analyses[0].km, analysis.km);
    EXPECT_EQ(s.analyses[0].vmax, analysis.vmax);
    EXPECT_EQ(s.analyses[0].kmHalfWidth, saved.analyses[0].kmHalfWidth);
    EXPECT_EQ(s.analyses[0].vmaxHalfWidth, saved.analyses[0].vmaxHalfWidth);
    EXPECT_EQ(s.analyses[0].points, 6);
    EXPECT_EQ(s.day, saved.day);
    EXPECT_EQ(s.hour, saved.hour);
    EXPECT_EQ(s.minute, saved.minute);
    EXPECT_EQ(s.frozenAliquots, saved.frozenAliquots);
    EXPECT_EQ(s.thawedVolume, saved.thawedVolume);
    EXPECT_EQ(s.progress.nextExperimentNo, 7);
    EXPECT_EQ(s.progress.kineticDone, 1);
    EXPECT_EQ(s.progress.dayPhase, saved.progress.dayPhase);
    EXPECT_EQ(s.enzyme.typeId, kFirstEnzymeType);
    EXPECT_EQ(s.enzyme.km, saved.enzyme.km);

    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(panel->field(i)->text().isEmpty()) << i;
    EXPECT_EQ(panel->defaultButton(), ExperimentPanel::DefaultButton::Run);
    EXPECT_TRUE(panel->runButton()->isEnabled());

    // Every box from the analysis on, in order; the extra assay at 14:30
    // showed none.
    EXPECT_EQ(messagesFrom(beforeAnalysis),
              (std::vector<std::u16string>{Str(StrId::KineticsTookHalfHour),
                                           Str(StrId::CopiedToClipboard),
                                           FormatText(Str(StrId::DataSavedFormat), {savedPath}),
                                           FormatText(Str(StrId::DataLoadedFormat), {savedPath})}));

    std::vector<std::string> allDialogs = {"EnzSel", "EnzInfo", "NewDay"};
    allDialogs.insert(allDialogs.end(), expectedDialogs.begin(), expectedDialogs.end());
    allDialogs.insert(allDialogs.end(), {"ResLis", "AnList"});
    EXPECT_EQ(r.seen, allDialogs);

    // What the student read was in the language of the run: the enzyme's
    // type by name and a dialog's caption.
    const bool english = GetParam() == Language::English;
    EXPECT_EQ(enzymeLine, english ? QStringLiteral("Your enzyme is a protease.")
                                  : QStringLiteral("Tu enzima es una proteasa."));
    EXPECT_EQ(kinSelCaption, english ? QStringLiteral("Select assays for the kinetic analysis")
                                     : QStringLiteral("Selección de análisis Cinéticos"));
}

INSTANTIATE_TEST_SUITE_P(Languages, WholeRunTest,
                         ::testing::Values(Language::Spanish, Language::English),
                         [](const auto& info) { return std::string(LanguageCode(info.param)); });

} // namespace
} // namespace vornak::test
