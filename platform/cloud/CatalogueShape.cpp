/*
 * Checks a snapshot's parsed root, stopping at the first element that is not an object.
 */
#include "CatalogueShape.h"

namespace tessary {

bool hasCatalogueShape(const DataSnapshot& snapshot) {
    const auto root = snapshot.value();
    if (!root) return false;
    simdjson::dom::array array;
    if (root->get_array().get(array)) return false;
    for (simdjson::dom::element element : array)
        if (!element.is_object()) return false;
    // An empty array passes.
    return true;
}

}  // namespace tessary
