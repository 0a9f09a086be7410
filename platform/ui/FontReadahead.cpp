/*
 * Resolves font family names to files through fontconfig and asks the kernel to bring those files
 * into its page cache. The constructor posts a single job that initialises fontconfig, fulfils the
 * promise behind waitUntilConfigured, and then walks the list from filesOf, hinting one file after
 * another.
 */
#include "platform/ui/FontReadahead.h"

#include "platform/ui/FontconfigHandles.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tessary {

namespace {

// The family the default sans-serif resolves to.
std::string defaultSansFamily() {
    FcPatternHandle pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FcPatternHandle match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch) return {};
    // The string belongs to the match pattern, so it is copied out before the handle frees that
    // pattern.
    return reinterpret_cast<const char*>(family);
}

// Every file of a family, each style.
std::vector<std::string> familyFiles(const std::string& family) {
    FcPatternHandle pattern(FcPatternCreate());
    FcObjectSetHandle objects(FcObjectSetBuild(FC_FILE, nullptr));
    if (!pattern || !objects) return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcFontSetHandle fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    std::vector<std::string> files;
    // A null font set ends the loop before its first round, and the family then gives no files.
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.emplace_back(reinterpret_cast<const char*>(file));
    }
    return files;
}

void readAhead(const std::string& file) {
    // O_NONBLOCK keeps the open from hanging should the path name a pipe with no writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);  // queues the reading and returns
    ::close(fd);
}

}  // namespace

std::vector<std::string> FontReadahead::filesOf(const QStringList& families) {
    std::vector<std::string> order{defaultSansFamily()};
    for (const QString& family : families) order.push_back(family.toStdString());
    std::vector<std::string> files;
    // A family given may also be the default one; the set drops the repeats and the first place in
    // the order stands.
    std::set<std::string> seen;
    for (const std::string& family : order) {
        if (family.empty()) continue;
        for (std::string& file : familyFiles(family))
            if (seen.insert(file).second) files.push_back(std::move(file));
    }
    return files;
}

FontReadahead::FontReadahead(QStringList families) : queue_("tessary-fonts") {
    // The job shares ownership of the promise and does not capture this. It fulfils the promise
    // before looking up any file, so a waiter is held for the configuration alone.
    queue_.post([configured = configured_, families = std::move(families)] {
        FcInit();
        configured->set_value();
        for (const std::string& file : filesOf(families)) readAhead(file);
    });
}

void FontReadahead::waitUntilConfigured() const {
    configuredFuture_.wait();
}

FontReadahead::~FontReadahead() = default;

}  // namespace tessary
