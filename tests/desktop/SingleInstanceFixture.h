#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/types.h>
#include <unistd.h>

namespace tessary {

// Each test with a runtime folder and data folders of its own.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        QDir(data.path()).mkpath("a");
        QDir(data.path()).mkpath("b");
    }
    QString folder(const char* name) { return QDir(data.path()).filePath(name); }

    // A user that is not this one, for a copy that plays another user's.
    static uid_t otherUser() { return ::geteuid() + 1; }

    QTemporaryDir runtime;
    QTemporaryDir data;
};

}  // namespace tessary
