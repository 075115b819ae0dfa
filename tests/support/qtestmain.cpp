// main() of the test programs that drive real widgets: one QApplication for
// the whole run. Headless unless a platform is named, because test discovery
// at build time runs the binaries without CTest's environment.
//
// VORNAK_TEST_SCREEN is "<offscreen screen configuration>@<scale factor>":
// the offscreen platform takes its screen and Qt its scale factor only at
// start-up, so one variable names both for a whole test process.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const QByteArray screen = qgetenv("VORNAK_TEST_SCREEN");
    const qsizetype at = screen.lastIndexOf('@');
    if (at > 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.left(at));
        qputenv("QT_SCALE_FACTOR", screen.mid(at + 1));
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
