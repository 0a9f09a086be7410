/*
 * Starts a Python module as a child process with an adjusted copy of this process's environment,
 * then waits and turns its end into true or an error text. The parent's own environment is left
 * unchanged.
 */
#include "tools/catalogue/Stage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program.
extern char** environ;

namespace tessary::catalogue {

std::string stagesFolder() {
    // A variable set to the empty string counts as unset.
    if (const char* folder = std::getenv("TESSARY_CATALOGUE_STAGES"); folder && *folder) return folder;
    return TESSARY_CATALOGUE_STAGES;
}

bool runPythonStage(const std::string& python, const std::string& module, const std::vector<std::string>& args,
                    std::string& error) {
    std::vector<std::string> environment;
    std::string path = "PYTHONPATH=" + stagesFolder();
    // An inherited PYTHONPATH is appended after the stages folder: with "/s" and "PYTHONPATH=/a"
    // the child gets "PYTHONPATH=/s:/a".
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "PYTHONPATH=", 11) == 0)
            path += ":" + std::string(*entry + 11);
        else
            environment.emplace_back(*entry);
    }
    environment.push_back(path);
    // These pointers borrow from environment, which must not change until the spawn is done. The
    // closing null marks the end of the list.
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::vector<std::string> command = {python, "-m", module};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // Returns the error number itself instead of setting errno.
    if (const int failed = posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv.data(), envp.data())) {
        error = "cannot start " + python + ": " + std::strerror(failed) + " (tools/fetch-catalogue-sources makes it)";
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = "the " + module + " stage failed (" +
            (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                               : "signal " + std::to_string(WTERMSIG(status))) +
            ")";
    return false;
}

}  // namespace tessary::catalogue
