// Entry point of the test programs that need Qt windows: one QApplication for the whole run,
// on the offscreen platform unless another one was asked for, with the look of the programs.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/okna/okna.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vx::ui::vzhledOken();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
