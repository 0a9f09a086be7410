#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>

namespace tessary {

// Owning handles on fontconfig's objects, each freed with its own destroy function.
template <typename T, void (*Free)(T*)>
struct FcDeleter {
    void operator()(T* p) const {
        if (p) Free(p);
    }
};
using FcPatternHandle = std::unique_ptr<FcPattern, FcDeleter<FcPattern, FcPatternDestroy>>;
using FcFontSetHandle = std::unique_ptr<FcFontSet, FcDeleter<FcFontSet, FcFontSetDestroy>>;
using FcObjectSetHandle = std::unique_ptr<FcObjectSet, FcDeleter<FcObjectSet, FcObjectSetDestroy>>;
using FcCharSetHandle = std::unique_ptr<FcCharSet, FcDeleter<FcCharSet, FcCharSetDestroy>>;

}  // namespace tessary
