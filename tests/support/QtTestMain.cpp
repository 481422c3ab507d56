// Entry point for the tests that need a QApplication (widgets, timers, the serial port). The tests run
// with the program's own look (font, style), and refuse to run without its font: captions measured
// in another font would pass or fail for the wrong reason. A modal window that stands test::HangLimitMs ends its
// test with a failure.
#include "platform/ApplicationLook.h"
#include "support/ModalDialogs.h"
#include "widgets/ApplicationFilters.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const QString problem = km391::InstallApplicationLook(); !problem.isEmpty()) {
        std::fprintf(stderr, "FATAL: %s\n", problem.toLocal8Bit().constData());
        return 2;
    }
    km391::InstallApplicationFilters();
    ::testing::InitGoogleTest(&argc, argv);
    km391::test::ModalWindowWatch watch;
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&watch);
    const int result = RUN_ALL_TESTS();
    listeners.Release(&watch);
    return result;
}
