/*
 * Turns the simulated time and weekday held in a LabState into the clock panel's text and paints
 * it. The text and drawing functions are static and take the state as an argument, so they work
 * without a panel. The panel keeps only a reference to the state and repaints from it, so each
 * paint shows whatever the state holds at that moment.
 */
#include "shell/clockpanel.h"

#include <QPainter>

#include "lab/formattext.h"
#include "lab/labstate.h"
#include "resources/stringtable.h"
#include "shell/statusdrawing.h"

namespace vornak {

namespace {
// Sunday first, as day % 7 counts them: day 1 of a run is a Monday.
constexpr StrId kDayNames[] = {StrId::Sunday,   StrId::Monday, StrId::Tuesday, StrId::Wednesday,
                               StrId::Thursday, StrId::Friday, StrId::Saturday};
} // namespace

ClockPanel::ClockPanel(const LabState& state, QWidget* parent) : PanelFrame(parent), state_(state) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString ClockPanel::dayName(int day) {
    // In C++ the % operator keeps the sign of the left operand, so the +7 and second %7 bring
    // negative days into 0..6. Day -3 gives -3, then 4, which is Thursday. Day 8 gives 1, which is
    // Monday.
    const int index = ((day % 7) + 7) % 7;
    return QString::fromUtf16(Str(kDayNames[index]));
}

QString ClockPanel::text(const LabState& state) {
    std::u16string s;
    // Day 0 means the run has not started yet: only the hour and minute are shown, with no weekday
    // and no day number.
    if (state.day == 0) {
        s = FormatText(Str(StrId::ClockNotStarted), {state.hour, state.minute});
    } else {
        const std::u16string name = dayName(state.day).toStdU16String();
        s = FormatText(Str(StrId::ClockRunning), {state.hour, state.minute, name, state.day});
    }
    return QString::fromStdU16String(s);
}

void ClockPanel::draw(QPainter& painter, const QSize& size, const LabState& state) {
    const QRect client(QPoint(0, 0), size);
    // Top and right edges show.
    DrawStatusPanel(painter, client, {-1, 0, size.width(), size.height() + 1}, text(state),
                    Qt::AlignHCenter, false);
}

void ClockPanel::paintClient(QPainter& painter, const QSize& size) {
    draw(painter, size, state_);
}

} // namespace vornak
