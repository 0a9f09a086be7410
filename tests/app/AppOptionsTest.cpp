/*
 * Feeds argument lists to parseAppOptions() and checks the two shapes its result can take. A good
 * command line gives options with each value stored; help, version or a mistake gives no options
 * but an exit status and a message. The arguments are passed as a list with the program name
 * first, so no process is started.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/AppOptions.h"

namespace tessary {
namespace {

TEST(AppOptions, ParsesEveryOption) {
    const auto parsed = parseAppOptions({"tessary", "--automation", "--data-dir", "/tmp/d", "--config", "/tmp/c.json",
                                         "--catalogue", "https://example.org/words.json"});
    // Stops the test when parsing failed, since the lines below read through options.
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->automation);
    EXPECT_EQ(parsed.options->dataDirectory, "/tmp/d");
    EXPECT_EQ(parsed.options->configFile, "/tmp/c.json");
    EXPECT_EQ(parsed.options->catalogue, QUrl("https://example.org/words.json"));

    const auto plain = parseAppOptions({"tessary"});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->automation);
    EXPECT_TRUE(plain.options->catalogue.isEmpty());
}

// Status 0 goes with text that was asked for, and 2 with a command line that cannot be used. An
// ftp catalogue counts as a mistake although it is a well-formed address, and so does --data-dir
// with no value after it.
TEST(AppOptions, HelpVersionAndMistakes) {
    struct Case {
        QStringList args;
        int status;
        const char* mentions;
    };
    const Case cases[] = {
        {{"tessary", "--help"}, 0, "--data-dir"},
        {{"tessary", "--version"}, 0, "tessary"},
        {{"tessary", "--no-such-option"}, 2, "no-such-option"},
        {{"tessary", "stray"}, 2, "stray"},
        {{"tessary", "--catalogue", "ftp://example.org/x.json"}, 2, "ftp://"},
        {{"tessary", "--data-dir"}, 2, "data-dir"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseAppOptions(c.args);
        EXPECT_FALSE(parsed.options) << c.args.join(' ').toStdString();
        EXPECT_EQ(parsed.exitStatus, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(parsed.message.contains(c.mentions)) << parsed.message.toStdString();
    }
}

}  // namespace
}  // namespace tessary

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tessary");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
