#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessary {

// A stored preference keeps its type: a bool, an integer or a string.
using DefaultsValue = std::variant<bool, std::int64_t, std::string>;

// The user-defaults store. Typed reads answer only when the stored value has that type;
// a missing key and a value of another type read alike, as absent.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    virtual std::optional<DefaultsValue> valueForKey(std::string_view key) const = 0;
    virtual void setValue(std::string_view key, DefaultsValue value) = 0;

    std::optional<bool> boolValue(std::string_view key) const;
    std::optional<std::int64_t> integerValue(std::string_view key) const;
    std::optional<std::string> stringValue(std::string_view key) const;

    // The platform's boolForKey: false for a missing key; numbers are true when not zero,
    // strings when they start with Y, y, T, t or a digit 1-9 after blanks, a sign and zeros.
    bool boolForKey(std::string_view key) const;

    void setBool(std::string_view key, bool value) { setValue(key, value); }
    void setInteger(std::string_view key, std::int64_t value) { setValue(key, value); }
    void setString(std::string_view key, std::string value) { setValue(key, std::move(value)); }
};

// Keeps values in memory only; for tests and for a run whose store cannot be used.
class InMemoryUserDefaults final : public UserDefaults {
public:
    std::optional<DefaultsValue> valueForKey(std::string_view key) const override;
    void setValue(std::string_view key, DefaultsValue value) override;
    const std::map<std::string, DefaultsValue, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, DefaultsValue, std::less<>> values_;
};

}  // namespace tessary
