#pragma once

#include <QString>
#include <memory>

#include "platform/cloud/PaddedFileText.h"
#include "core/TextSource.h"

namespace tessary {

// A file's text for words to point into: mapped, so a recording costs memory only while it is
// being read. The file may be renamed or replaced by a rename meanwhile; the mapping keeps the
// old file's bytes.
class MappedTextSource final : public TextSource {
public:
    // Null when the file cannot be opened as a regular file.
    static std::shared_ptr<const MappedTextSource> open(const QString& path);

    std::string_view text() const override { return file_.text(); }
    void dropResidentPages() const { file_.dropResidentPages(); }
    void dropResidentPages(std::size_t offset, std::size_t length) const { file_.dropResidentPages(offset, length); }

    explicit MappedTextSource(PaddedFileText file) : file_(std::move(file)) {}

private:
    PaddedFileText file_;
};

}  // namespace tessary
