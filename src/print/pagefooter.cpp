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

constexpr const char16_t* kEnglishMonths[] = {u"January",   u"February", u"March",    u"April",
                                              u"May",       u"June",     u"July",     u"August",
                                              u"September", u"October",  u"November", u"December"};

} // namespace

std::u16string PrintedDate(const QDate& date) {
    // Fixed forms whatever the desktop's locale, like every number on paper.
    // The English one spells the month out: "03/04/2026" reads as March in
    // some English-speaking countries and as April in others.
    if (CurrentLanguage() == Language::English)
        return FormatText(u"%d %s %04d",
                          {date.day(), kEnglishMonths[date.month() - 1], date.year()});
    return FormatText(u"%02d/%02d/%04d", {date.day(), date.month(), date.year()});
}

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
    const std::u16string day = PrintedDate(date);
    const QString identity = ToQString(FormatText(
        Text(kPageFooterFormat), {Str(StrId::ProgramName), state.enzyme.referenceNo, day.c_str()}));
    DrawAlignedText(painter, page.left(), baseline, identity, HAlign::Left, VAlign::Baseline);
    DrawAlignedText(painter, page.right(), baseline,
                    ToQString(FormatText(Text(kPageNumberFormat), {n, m})), HAlign::Right,
                    VAlign::Baseline);
    painter.restore();
}

} // namespace vornak
