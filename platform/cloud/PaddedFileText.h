#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tessary {

// The whole text of a file, read-only, followed by the zero padding simdjson reads past the
// end. The file is mapped rather than copied: copying a large catalogue out of the page cache
// costs more than parsing it. The file must not be truncated in place while this object
// lives; the on-device copy is only ever replaced by renaming a new file over it, which
// leaves a mapped old file intact.
class PaddedFileText {
public:
    enum class Pages { readNow, onDemand };
    // nullopt when the file cannot be opened or read completely. readNow brings the whole
    // file in at once (for a caller about to read all of it); onDemand reads pages as they
    // are touched.
    static std::optional<PaddedFileText> load(const QString& path, Pages pages = Pages::readNow);

    PaddedFileText(PaddedFileText&& other) noexcept;
    PaddedFileText& operator=(PaddedFileText&& other) noexcept;
    PaddedFileText(const PaddedFileText&) = delete;
    PaddedFileText& operator=(const PaddedFileText&) = delete;
    ~PaddedFileText();

    std::string_view text() const { return {data_, size_}; }
    // Lets the pages read so far go from this process's memory; they are read again from the
    // file when next touched.
    void dropResidentPages() const { dropResidentPages(0, size_); }
    // The same for the pages wholly inside [offset, offset + length).
    void dropResidentPages(std::size_t offset, std::size_t length) const;

private:
    PaddedFileText(char* data, std::size_t size, std::size_t mapped) : data_(data), size_(size), mapped_(mapped) {}
    void release();

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;
};

}  // namespace tessary
