// The working-day clock and its timed events. The events talk to the
// student through LabUi and may run the whole going-home flow (command
// 316, sent synchronously) before they return.
#include "lab/clock.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "resources/stringtable.h"

namespace vornak {
namespace {

constexpr int32_t kStartHour = 9;

MsgAnswer say(Laboratory& lab, Owner owner, StrId id, MsgButtons buttons = MsgButtons::Ok) {
    Message m;
    m.text = Str(id);
    m.caption = Str(StrId::ProgramName);
    m.buttons = buttons;
    m.icon = MsgIcon::None;
    m.defaultAnswer = buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    m.owner = owner;
    return lab.ui.showMessage(m);
}

// Minute by minute, so that the clock panel is asked to repaint at every
// simulated minute. The ">= 60" and the saturation only matter for a
// clock loaded from a damaged file.
void passMinutes(Laboratory& lab, int minutes) {
    LabState& s = lab.state;
    for (int k = 0; k < minutes; ++k) {
        s.minute += 1;
        if (s.minute >= 60) {
            s.minute = 0;
            if (s.hour < std::numeric_limits<int32_t>::max())
                s.hour += 1;
        }
        lab.ui.repaintClock();
    }
}

std::optional<ClockOutcome> runEventAt(Laboratory& lab, Owner owner);

ClockOutcome lunch(Laboratory& lab, Owner owner) {
    say(lab, owner, StrId::LunchBreak);
    passMinutes(lab, kOneHour);
    runEventAt(lab, owner); // 13:30: nothing is due
    lab.state.progress.dayPhase = Afternoon;
    return ClockOutcome::WorkGoesOn;
}

ClockOutcome everybodyLeaving(Laboratory& lab, Owner owner) {
    if (say(lab, owner, StrId::WorkLateQuestion, MsgButtons::YesNo) != MsgAnswer::Yes) {
        lab.ui.sendGoHome();
        return ClockOutcome::WentHome;
    }
    say(lab, owner, StrId::CoffeeBreak);
    AdvanceClock(lab, owner, kHalfHour); // 18:00: nothing is due
    lab.state.progress.dayPhase = Overtime;
    return ClockOutcome::WorkGoesOn;
}

ClockOutcome gettingLate(Laboratory& lab, Owner owner) {
    if (say(lab, owner, StrId::KeepWorkingQuestion, MsgButtons::YesNo) == MsgAnswer::Yes) {
        lab.state.progress.dayPhase = Evening;
        return ClockOutcome::WorkGoesOn;
    }
    lab.ui.sendGoHome();
    return ClockOutcome::WentHome;
}

ClockOutcome lateNight(Laboratory& lab, Owner) {
    lab.state.progress.dayPhase = Night;
    return ClockOutcome::WorkGoesOn;
}

ClockOutcome tooTired(Laboratory& lab, Owner owner) {
    say(lab, owner, StrId::TooTiredToWork);
    lab.ui.sendGoHome();
    return ClockOutcome::WentHome;
}

struct ClockEvent {
    int32_t hour;
    int32_t minute;
    ClockOutcome (*handler)(Laboratory&, Owner);
};

// Searched in this order; only the time reached is compared.
constexpr ClockEvent kClockEventTable[] = {
    {12, 30, lunch},    {17, 30, everybodyLeaving}, {20, 0, gettingLate},
    {22, 0, lateNight}, {24, 0, tooTired},
};

// None when no event is due at the current time.
std::optional<ClockOutcome> runEventAt(Laboratory& lab, Owner owner) {
    for (const ClockEvent& e : kClockEventTable)
        if (e.hour == lab.state.hour && e.minute == lab.state.minute)
            return e.handler(lab, owner);
    return std::nullopt;
}

} // namespace

ClockOutcome AdvanceClock(Laboratory& lab, Owner owner, int minutes) {
    passMinutes(lab, minutes);
    return runEventAt(lab, owner).value_or(ClockOutcome::WorkGoesOn);
}

void StartDay(Laboratory& lab) {
    LabState& s = lab.state;
    if (s.day < std::numeric_limits<int32_t>::max())
        s.day += 1;
    s.progress.dayPhase = Morning;
    s.hour = kStartHour;
    s.minute = 0;
    lab.ui.repaintClock();

    s.thawedVolume = 0; // yesterday's thawed enzyme is lost
    lab.ui.repaintSolution();

    lab.ui.askThawCount(s);
    say(lab, Owner::MainWindow, StrId::PlanTheDay);
    say(lab, Owner::MainWindow, StrId::PlanningTookAnHour);
    passMinutes(lab, kOneHour);
    runEventAt(lab, Owner::MainWindow); // 10:00: nothing is due
}

void ResetClock(Laboratory& lab) {
    LabState& s = lab.state;
    s.day = 0;
    s.minute = 0;
    s.hour = kStartHour;
    s.progress.dayPhase = Morning;
    lab.ui.repaintClock();
}

} // namespace vornak
