/*
 * Maps a file on demand and moves the mapping into a shared source that its holders keep alive.
 */
#include "platform/cloud/MappedTextSource.h"

namespace tessary {

std::shared_ptr<const MappedTextSource> MappedTextSource::open(const QString& path) {
    auto file = PaddedFileText::load(path, PaddedFileText::Pages::onDemand);
    if (!file) return nullptr;
    return std::make_shared<const MappedTextSource>(std::move(*file));
}

}  // namespace tessary
