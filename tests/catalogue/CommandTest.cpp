/*
 * Runs the built catalogue tool as a child process on small JSON files in a temporary folder, and
 * compares its exit status and printed text with what is expected. The helper builds a shell
 * command, drains its output and decodes its status. The test writes its input files first, then
 * runs a table of commands over them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#include "tests/catalogue/SourceFixtures.h"

namespace tessary::catalogue {
namespace {

// A status of -1 means the tool never started or did not exit normally, so it can't match an
// expected status.
struct ToolRun {
    int status = -1;
    std::string output;
};

// Runs the tool as a publisher does; arguments are quoted for the shell.
ToolRun tool(const std::vector<std::string>& args) {
    // Single quotes keep spaces in paths literal, so an argument must not contain a single quote
    // itself.
    std::string command = std::string("'") + TESSARY_CATALOGUE_TOOL + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    // The pipe carries standard output alone; joining standard error to it lets the table match
    // error messages too.
    command += " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so it has to be decoded before comparing.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Command, ExitStatusSaysWhatTheAppWouldDo) {
    testing::TempFolder folder;
    testing::writeFile(folder.file("clean.json"), R"j([{"id":"1","word":"a","type":"(n)"}])j");
    testing::writeFile(folder.file("refused.json"), R"j({"1":{"id":"1","word":"a"}})j");
    testing::writeFile(folder.file("odd.json"), R"j([{"id":"1","word":"a","type":"noun"}])j");
    testing::writeFile(folder.file("blocklisted.json"), R"j([{"id":"1","word":"squaw","type":"(n)"}])j");
    // Against clean.json, id 1 changes type from (n) to (v) and id 2 is new, which gives the "1
    // added, 0 removed, 1 changed" expected below.
    testing::writeFile(folder.file("new.json"), R"j([{"id":"1","word":"a","type":"(v)"},{"id":"2","word":"b"}])j");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // Status 0 is success, 1 an input that is refused or can't be read, 2 a file with problems in
    // its words, and 64 a wrong command line. Differences found by diff still exit with 0.
    const Case cases[] = {
        {{"check", folder.file("clean.json")}, 0, "the app shows every word"},
        {{"check", folder.file("refused.json")}, 1, "root-not-array"},
        {{"check", folder.file("odd.json")}, 2, "type-unknown"},
        {{"check", folder.file("odd.json"), "--json"}, 2, "\"verdict\":\"problems\""},
        {{"check", folder.file("blocklisted.json"), "--json"}, 2, "\"blocklisted\":1,"},
        {{"check", folder.file("missing.json")}, 1, "missing.json"},
        {{"check", folder.path()}, 1, "is a folder"},
        {{"stats", folder.file("clean.json")}, 0, "words: 1"},
        {{"stats", folder.file("refused.json")}, 1, "refuses"},
        {{"diff", folder.file("clean.json"), folder.file("new.json")}, 0, "1 added, 0 removed, 1 changed, 0 unchanged"},
        {{"diff", folder.file("clean.json"), folder.file("refused.json")}, 1, "refuses"},
        {{"build"}, 64, "usage"},
        {{"build", "--output", folder.file("out.json"), "--wordnet", folder.file("none")}, 1, "wordnet-base"},
        {{"check"}, 64, "usage"},
        {{"frobnicate"}, 64, "usage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const ToolRun run = tool(c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace tessary::catalogue
