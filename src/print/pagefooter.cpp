#include "print/pagefooter.h"

#include <QFontMetrics>
#include <QPainter>

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "platform/plotfont.h"
#include "resources/stringtable.h"
#include "ui/plottext.h"

namespace vornak {

namespace {

constexpr int kFooterTenths = 80; // 8 points

} // namespace

int PageFooterHeight(const QPaintDevice* device) {
    const FontMetricsPx m = MeasureFont(CreatePlotFont(0, device, kFooterTenths), device);
    // One empty line between the page's content and the footer.
    return 2 * m.lineHeight;
}

void DrawPageFooter(QPainter& painter, const QRect& page, const LabState& state, const QDate& date,
                    int n, int m) {
    painter.save();
    const QFont font = CreatePlotFont(0, painter.device(), kFooterTenths);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics fm(font, painter.device());
    const int baseline = page.bottom() - fm.descent();
    // Fixed day/month/year whatever the locale, like every number on paper.
    const std::u16string day =
        FormatText(u"%02d/%02d/%04d", {date.day(), date.month(), date.year()});
    const QString identity = ToQString(FormatText(
        kPageFooterFormat, {Str(StrId::ProgramName), state.enzyme.referenceNo, day.c_str()}));
    DrawAlignedText(painter, page.left(), baseline, identity, HAlign::Left, VAlign::Baseline);
    DrawAlignedText(painter, page.right(), baseline,
                    ToQString(FormatText(kPageNumberFormat, {n, m})), HAlign::Right,
                    VAlign::Baseline);
    painter.restore();
}

} // namespace vornak
