#pragma once

#include <sqlite3.h>

namespace tessary {

// Each list carries an identity of its own: a random number in its header (SQLite's
// application id field), given when the list is made and kept for its life. Every write of the
// list writes that field again, so every commit puts the list's first page, identity and all,
// in the write-ahead log, and a log found beside the list can be told for its own or another's
// (see SideFileCheck.h).

// Gives a list without an identity (a new one, or one from before identities) its own, in a
// transaction of its own. A list not yet keeping a log gets it in its file at once. SQLITE_OK
// when the list has one, else the failing code.
int giveListIdentity(sqlite3* db);

// Inside a write transaction: writes the identity field again as it is, which puts the first
// page in the commit. False when it could not.
bool rewriteListIdentity(sqlite3* db);

}  // namespace tessary
