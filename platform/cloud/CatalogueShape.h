#pragma once

#include "CloudDatabase.h"

namespace tessary {

// True when the snapshot holds what the app can show: an array whose every element is an
// object. Only such a value may replace the on-device copy, so a server that publishes a
// broken document by mistake cannot take the words away from the next launch.
bool hasCatalogueShape(const DataSnapshot& snapshot);

}  // namespace tessary
