// Every plot readable under a light and a dark colour scheme: drawn as the
// widgets draw them, the marks on each must stand out from its ground (text
// 4.5:1, lines 3:1, the contrast ratios of WCAG 2).
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>

#include "contrast.h"
#include "lab/kineticresult.h"
#include "platform/dialogbuilder.h"
#include "resources/dialogtemplate.h"
#include "test_selection_support.h"
#include "ui/absorbancegraph.h"
#include "ui/kineticplot.h"
#include "ui/phprofileplot.h"
#include "ui/plotarea.h"

namespace vornak::test {
namespace {

LabState Series() {
    LabState state = StateWith({{10, 7, 0.05f, 0, 0.5f},
                                {10, 5, 0.1f, 0, 1.0f},
                                {10, 6, 0.2f, 0, 2.4f},
                                {10, 8, 0.3f, 0, 2.6f},
                                {10, 7, 0.5f, 0, 3.2f}});
    for (ExperimentRecord& r : state.experiments)
        r.selection = 1;
    return state;
}

// The plots as their widgets paint them.
QImage OnWidget(const std::function<void(QPainter&, int, int)>& draw) {
    QWidget widget;
    widget.resize(600, 450);
    new PlotArea(&widget, draw);
    return widget.grab().toImage();
}

TEST(Contrast, PlotsReadUnderLightAndDarkSchemes) {
    const PaletteRestorer restorer;
    const LabState state = Series();
    KineticResult result;
    result.km = 0.2f;
    result.vmax = 3.5f;
    result.kmHalfWidth = 0.03f;
    result.vmaxHalfWidth = 0.15f;
    result.pH = 7;
    for (const ColourScheme& scheme : LightAndDarkSchemes()) {
        QApplication::setPalette(scheme.palette);
        struct Plot {
            const char* name;
            QImage image;
        };
        AbsorbanceGraphState graph;
        QImage trace(600, 300, QImage::Format_RGB32);
        trace.fill(Qt::magenta); // the graph paints its own ground
        {
            QPainter painter(&trace);
            DrawAbsorbanceGraph(painter, trace.width(), trace.height(), state, 0, graph);
        }
        const Plot plots[] = {
            {"kinetic plot",
             OnWidget([&](QPainter& p, int w, int h) { DrawKineticPlot(p, w, h, state, result); })},
            {"pH profile",
             OnWidget([&](QPainter& p, int w, int h) { DrawPhProfilePlot(p, w, h, state); })},
            {"absorbance trace", trace},
        };
        for (const Plot& plot : plots) {
            SCOPED_TRACE(std::string(scheme.name) + " scheme, " + plot.name);
            const Verdict v = Judge(plot.image);
            EXPECT_GE(v.inkContrast, 4.5);
            EXPECT_GE(v.worstLine, 3.0);
            EXPECT_GE(v.marks, 500);
        }
    }
}

// Every dialog built from its template, under both schemes: each label's
// text stands out 4.5:1 from the ground it is drawn on, each frame 3:1.
TEST(Contrast, DialogsReadUnderLightAndDarkSchemes) {
    const PaletteRestorer restorer;
    for (const auto& [scheme, palette] : LightAndDarkSchemes()) {
        QApplication::setPalette(palette);
        for (const DialogTemplate& t : AllDialogTemplates()) {
            SCOPED_TRACE(std::string(scheme) + " scheme, " + t.name);
            TemplateDialog dialog(t, nullptr);
            dialog.show();
            const QImage shot = dialog.grab().toImage();
            for (QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->text().trimmed().isEmpty() || !label->isVisible())
                    continue;
                SCOPED_TRACE(label->text().toStdString());
                const QImage text = shot.copy(label->geometry());
                EXPECT_GE(PixelsStandingOut(text, Judge(text).ground, 4.5), 5);
            }
            for (QFrame* frame : dialog.findChildren<QFrame*>()) {
                if (qobject_cast<QLabel*>(frame) || frame->frameShape() != QFrame::Box ||
                    !frame->isVisible())
                    continue;
                const QRect r = frame->geometry();
                // The frame's left edge against the dialog's ground beside it.
                const QRgb line = shot.pixel(r.left(), r.center().y()) | 0xff000000u;
                const QRgb ground =
                    shot.pixel(std::max(0, r.left() - 2), r.center().y()) | 0xff000000u;
                EXPECT_GE(Contrast(line, ground), 3.0) << "frame at " << r.x() << "," << r.y();
            }
        }
    }
}

} // namespace
} // namespace vornak::test
