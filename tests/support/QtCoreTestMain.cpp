#include <gtest/gtest.h>

#include <QCoreApplication>

// GoogleTest under a QCoreApplication, for tests whose code hands results back to the main
// thread as queued calls: they arrive when the test runs the event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
