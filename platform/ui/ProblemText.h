#pragma once

#include <QString>
#include <string>

namespace tessary {

// Why something the learner asked for was not done (a save, an import, an export), as the
// store, the player and the import put it, in the learner's language; one that names a file, a
// line or a size is translated with its name or number kept. A reason the app does not know
// comes back as it is.
QString problemText(const std::string& reason);

}  // namespace tessary
