#pragma once

#include <string>
#include <vector>

namespace tessary::catalogue {

// Runs `python -m module args...` with this tool's Python stages (tools/catalogue) first on
// PYTHONPATH, and waits for it. No shell is involved: the arguments reach the stage as they are.
// False with `error` when it cannot start, is killed or exits with a failure.
bool runPythonStage(const std::string& python, const std::string& module, const std::vector<std::string>& args,
                    std::string& error);

// The folder holding the Python stages: $TESSARY_CATALOGUE_STAGES, else the source folder this
// tool was built from.
std::string stagesFolder();

}  // namespace tessary::catalogue
