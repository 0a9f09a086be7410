#include <gtest/gtest.h>

#include <QApplication>

// GoogleTest under a QApplication on the offscreen platform (unless told otherwise), so the
// widget tests need no display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
