#pragma once

#include <sqlite3.h>

#include <string>

namespace tessary {

// The store's columns in field order, "id, name, ...".
std::string columnList();
// Inserts one word, its texts bound in field order; a word whose id is stored changes nothing.
std::string insertWordSql();
// A reason a user can read for a failed write or open.
std::string describeStoreFailure(int code, sqlite3* db);

}  // namespace tessary
