// What the clock, solution and information panels show, and which edges
// of their outline are in sight.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <functional>

#include "contrast.h"
#include "lab/labstate.h"
#include "resources/stringtable.h"
#include "scopedlanguage.h"
#include "shell/clockpanel.h"
#include "shell/experimentpanel.h"
#include "shell/infopanel.h"
#include "shell/panelframe.h"
#include "shell/solutionpanel.h"
#include "shellfixture.h"

namespace vornak::test {
namespace {

TEST(ClockPanelText, DaysAndTimes) {
    struct Row {
        int day, hour, minute;
        const char16_t* text;
    } rows[] = {
        {0, 9, 0, u"  Tiempo:  \r\n  9:00  \r\n   [no iniciada]   "},
        {1, 10, 30, u"  Tiempo:  \r\n 10:30  \r\n  Lunes (día 1)  "},
        {7, 9, 5, u"  Tiempo:  \r\n  9:05  \r\n  Domingo (día 7)  "},
        {8, 24, 0, u"  Tiempo:  \r\n 24:00  \r\n  Lunes (día 8)  "},
        // A day read from a file can be anything; it still names a weekday.
        {-1, 9, 0, u"  Tiempo:  \r\n  9:00  \r\n  Sábado (día -1)  "},
        {-7, 9, 0, u"  Tiempo:  \r\n  9:00  \r\n  Domingo (día -7)  "},
        {INT32_MIN, 9, 0, u"  Tiempo:  \r\n  9:00  \r\n  Viernes (día -2147483648)  "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.day);
        LabState s;
        s.day = r.day;
        s.hour = r.hour;
        s.minute = r.minute;
        EXPECT_EQ(ClockPanel::text(s), QString::fromUtf16(r.text));
    }
}

TEST(SolutionPanelText, NothingOrMicrolitres) {
    LabState s;
    s.thawedVolume = 0;
    EXPECT_EQ(SolutionPanel::text(s),
              QString::fromUtf16(u" Enzima \r\n Solución Remanente: \r\n [nada] "));
    s.thawedVolume = 480;
    EXPECT_EQ(SolutionPanel::text(s),
              QString::fromUtf16(u" Enzima \r\n Solución Remanente: \r\n 480µL "));
}

TEST(InfoPanelText, ChosenBySubscriptSupport) {
    EXPECT_EQ(InfoPanel::text(true), QString::fromUtf16(Str(StrId::HelpKeysWithPrompt)));
    EXPECT_EQ(InfoPanel::text(false), QString::fromUtf16(Str(StrId::HelpKeysPlain)));
    EXPECT_TRUE(InfoPanel::text(true).contains(QStringLiteral("Presiona:")));
    EXPECT_FALSE(InfoPanel::text(false).contains(QStringLiteral("Presiona:")));
}

// The three keys stand one under the other, whatever the prompt beside the
// second: each line's text up to its key is as wide as the others'.
TEST(InfoPanelText, KeysStandInOneColumnInEachLanguage) {
    QImage device(10, 10, QImage::Format_RGB32);
    for (Language lang : kAllLanguages) {
        const ScopedLanguage language(lang);
        for (bool subscripts : {true, false}) {
            SCOPED_TRACE(std::string(LanguageCode(lang)) + (subscripts ? " prompt" : " plain"));
            std::vector<int> keyEnds;
            for (const QString& line : InfoPanel::text(subscripts).split(QStringLiteral("\r\n"))) {
                const qsizetype key = line.indexOf(u'F');
                ASSERT_GE(key, 0) << line.toStdString();
                keyEnds.push_back(
                    InfoPanel::textWidth(&device, line.left(key + 2), kPanelTextTenths));
            }
            ASSERT_EQ(keyEnds.size(), 3u);
            EXPECT_EQ(keyEnds[0], keyEnds[1]);
            EXPECT_EQ(keyEnds[0], keyEnds[2]);
        }
    }
}

bool isBlack(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == QColor(Qt::black);
}

struct Edges {
    bool left, top, right, bottom;
};

// The outline is checked where no text can reach: near the corners.
Edges edgesOf(const QImage& image) {
    const int w = image.width(), h = image.height();
    return {isBlack(image, 0, h - 3) && isBlack(image, 0, 2),
            isBlack(image, 2, 0) && isBlack(image, w - 3, 0),
            isBlack(image, w - 1, h - 3) && isBlack(image, w - 1, 2),
            isBlack(image, 2, h - 1) && isBlack(image, w - 3, h - 1)};
}

TEST(StatusPanels, OutlineEdgesInSight) {
    LabState s;
    s.day = 3;
    s.thawedVolume = 480;
    struct Case {
        const char* panel;
        std::function<void(QPainter&, const QSize&)> draw;
        Edges edges;
    };
    // clang-format off
    const Case cases[] = {
        {"clock",    [&](QPainter& p, const QSize& z) { ClockPanel::draw(p, z, s); },     {false, true, true,  false}},
        {"solution", [&](QPainter& p, const QSize& z) { SolutionPanel::draw(p, z, s); },  {true,  true, false, false}},
        {"info",     [&](QPainter& p, const QSize& z) { InfoPanel::draw(p, z, true); },   {false, true, false, false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        QImage image(126, 51, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            c.draw(p, image.size());
        }
        const Edges e = edgesOf(image);
        EXPECT_EQ(e.left, c.edges.left);
        EXPECT_EQ(e.top, c.edges.top);
        EXPECT_EQ(e.right, c.edges.right);
        EXPECT_EQ(e.bottom, c.edges.bottom);
    }
}

TEST(StatusPanels, TextIsDrawnLineByLine) {
    // Three lines of text: ink in the upper, middle and lower thirds of
    // the clock panel (a single unbroken line would leave two empty).
    LabState s;
    QImage image(126, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        ClockPanel::draw(p, image.size(), s);
    }
    auto inkInRows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (image.pixelColor(x, y).lightness() < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkInRows(1, 15));
    EXPECT_TRUE(inkInRows(15, 30));
    EXPECT_TRUE(inkInRows(30, 46));
}

// Every panel of the main window, as it is painted, readable under a light
// and a dark scheme: its text stands out 4.5:1 from its ground and its
// outline 3:1 (the experiment panel once forced black labels, and the
// panels black outlines, on a dark scheme's ground). The graph is paper,
// judged with the plots.
TEST(StatusPanels, ReadableUnderLightAndDarkSchemes) {
    constexpr int kTextPixels = 30; // a few characters' worth
    const PaletteRestorer restorer;
    for (const ColourScheme& scheme : LightAndDarkSchemes()) {
        QApplication::setPalette(scheme.palette);
        ShellWindow w;
        w.state.progress.enzymeChosen = 1;
        w.state.day = 3;
        w.state.thawedVolume = 480;
        int judged = 0;
        for (PanelFrame* panel : w.window->findChildren<PanelFrame*>()) {
            if (panel == w.window->graphFrame())
                continue;
            SCOPED_TRACE(std::string(scheme.name) + " scheme, " + panel->metaObject()->className());
            const QImage shot = panel->grab().toImage();
            const QRgb ground = Judge(shot).ground;
            EXPECT_GE(PixelsStandingOut(shot, ground, 4.5), kTextPixels);
            EXPECT_GT(RingPixelsStandingOut(shot, ground, 3), 0);
            for (QLabel* label : panel->findChildren<QLabel*>()) {
                if (label->text().trimmed().isEmpty() || !label->isVisible())
                    continue;
                SCOPED_TRACE(label->text().toStdString());
                const QImage text = label->grab().toImage();
                EXPECT_GE(PixelsStandingOut(text, Judge(text).ground, 4.5), 5);
            }
            ++judged;
        }
        EXPECT_GE(judged, 4);
    }
}

// A scheme changed while the program runs (light to dark) reaches the
// experiment panel's labels: each is drawn on the panel's new ground in
// its new text colour, not in a light box left from before.
TEST(StatusPanels, SchemeChangedWhileRunningReachesTheLabels) {
    const PaletteRestorer restorer;
    QApplication::setPalette(QApplication::style()->standardPalette());
    ShellWindow w;
    QApplication::setPalette(DarkPalette());
    QApplication::processEvents();
    ExperimentPanel* panel = w.window->experimentPanel();
    const QRgb ground = Judge(panel->grab().toImage()).ground;
    int judged = 0;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->text().trimmed().isEmpty() || !label->isVisible())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        const QImage text = label->grab().toImage();
        EXPECT_EQ(Judge(text).ground, ground);
        EXPECT_GE(PixelsStandingOut(text, ground, 4.5), 5);
        ++judged;
    }
    EXPECT_GE(judged, 4);
}

} // namespace
} // namespace vornak::test
