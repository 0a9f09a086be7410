// Any bytes as the preferences file: parsing never fails other than by saying so, and what it
// keeps is typed as promised.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "platform/prefs/FileUserDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed =
        tessary::FileUserDefaults::parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!parsed) return 0;
    for (const auto& [key, value] : parsed->values) {
        if (parsed->others.contains(QString::fromStdString(key))) std::abort();  // one kind per key
        if (const auto* i = std::get_if<std::int64_t>(&value); i && (*i > (1LL << 53) || *i < -(1LL << 53)))
            std::abort();
    }
    return 0;
}
