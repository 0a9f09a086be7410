#pragma once

#include <QString>
#include <string>

namespace tessary {

// Why something the learner asked for was not done (a save, an import, an export), as the
// store, the player and the import put it, in the learner's language. A reason the app does not
// know, and one that names a file or a line, comes back as it is.
QString problemText(const std::string& reason);

}  // namespace tessary
