#pragma once

#include <utility>

namespace tessary {

// A view a screen makes on first use and keeps: `field` is filled by `make` the first time and
// returned as it is after that. The view's parent owns it.
template <typename T, typename Make>
T* lazy(T*& field, Make&& make) {
    if (!field) field = std::forward<Make>(make)();
    return field;
}

// Gives a new view its object name (the name tests and the automation mode find it by).
template <typename T>
T* named(T* object, const char* name) {
    object->setObjectName(name);
    return object;
}

}  // namespace tessary
