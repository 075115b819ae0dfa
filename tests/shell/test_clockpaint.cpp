// The clock asks for a repaint every simulated minute; the requests of one
// advance merge into a single paint.
#include <QTest>

#include "lab/clock.h"
#include "shell/clockpanel.h"
#include "shellfixture.h"

namespace vornak::test {
namespace {

TEST_F(ShellTest, HalfAnHourIsOnePaintOfTheClock) {
    ShellWindow w;
    w.state.day = 1;
    w.state.hour = 9;
    w.state.minute = 0;
    ClockPanel* clock = w.window->clockPanel();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock->paintCount() > 0; }));
    QCoreApplication::processEvents();

    for (int advance = 0; advance < 3; ++advance) {
        SCOPED_TRACE(advance);
        const int before = clock->paintCount();
        EXPECT_EQ(AdvanceClock(w.lab, Owner::MainWindow, kHalfHour), ClockOutcome::WorkGoesOn);
        EXPECT_EQ(clock->paintCount(), before); // nothing drawn inside the advance
        QCoreApplication::processEvents();
        EXPECT_EQ(clock->paintCount(), before + 1);
    }
    EXPECT_EQ(w.state.hour, 10);
    EXPECT_EQ(w.state.minute, 30);
}

} // namespace
} // namespace vornak::test
