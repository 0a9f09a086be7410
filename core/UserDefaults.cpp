/*
 * Builds the typed and the lenient reads on one virtual lookup, valueForKey, so a store has to
 * supply only that and setValue. The typed reads never convert, while boolForKey accepts each of
 * the three kinds of value.
 */
#include "core/UserDefaults.h"

namespace tessary {

namespace {
template <typename T>
std::optional<T> typed(const std::optional<DefaultsValue>& value) {
    if (value && std::holds_alternative<T>(*value)) return std::get<T>(*value);
    return std::nullopt;
}

// The first character after the skipped prefix decides: " -05" stops at 5 and is true, while "0"
// and "" run out of characters and are false.
bool stringBoolValue(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    if (i == s.size()) return false;
    const char c = s[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}
}  // namespace

std::optional<bool> UserDefaults::boolValue(std::string_view key) const {
    return typed<bool>(valueForKey(key));
}
std::optional<std::int64_t> UserDefaults::integerValue(std::string_view key) const {
    return typed<std::int64_t>(valueForKey(key));
}
std::optional<std::string> UserDefaults::stringValue(std::string_view key) const {
    return typed<std::string>(valueForKey(key));
}

bool UserDefaults::boolForKey(std::string_view key) const {
    const auto value = valueForKey(key);
    if (!value) return false;
    if (auto b = std::get_if<bool>(&*value)) return *b;
    if (auto i = std::get_if<std::int64_t>(&*value)) return *i != 0;
    // Cannot throw while string is the only kind left; a new alternative in DefaultsValue needs
    // its own branch above.
    return stringBoolValue(std::get<std::string>(*value));
}

std::optional<DefaultsValue> InMemoryUserDefaults::valueForKey(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void InMemoryUserDefaults::setValue(std::string_view key, DefaultsValue value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace tessary
