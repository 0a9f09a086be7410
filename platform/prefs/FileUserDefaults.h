#pragma once

#include <QJsonObject>
#include <QString>

#include <map>
#include <optional>

#include "core/UserDefaults.h"

namespace tessary {

// The user-defaults store kept in one JSON file. Booleans, integers and strings keep their JSON
// types, so a stored 2 reads back as an integer and "2" as a string. Every write replaces the
// file atomically. A file that cannot be read or parsed reads as empty and is moved aside,
// never overwritten, before the first write; so is anything but a regular file in its place (a
// FIFO or a device is never opened for reading, a symbolic link is neither read nor followed:
// the link itself is moved). Entries of other kinds (written by hand) are kept as they are.
class FileUserDefaults final : public UserDefaults {
public:
    explicit FileUserDefaults(QString path);

    // $XDG_CONFIG_HOME/tessary/preferences.json, or the same under a given directory.
    static QString defaultPath();
    static QString pathIn(const QString& directory);

    std::optional<DefaultsValue> valueForKey(std::string_view key) const override;
    void setValue(std::string_view key, DefaultsValue value) override;

    // The settings a file's bytes hold; none when they are not a JSON object.
    struct Parsed {
        std::map<std::string, DefaultsValue, std::less<>> values;
        QJsonObject others;
    };
    static std::optional<Parsed> parse(const QByteArray& bytes);
    // Files larger than this are not preferences of ours: read as damaged.
    static constexpr std::size_t kMaxFileBytes = 4 << 20;

    const QString& path() const { return path_; }
    // Every setting as stored, with its type.
    const std::map<std::string, DefaultsValue, std::less<>>& values() const { return values_; }
    // Where a damaged file was moved, once it has been.
    const QString& setAsidePath() const { return setAside_; }

private:
    void load();
    bool moveDamagedFileAside();
    void save();

    QString path_;
    std::map<std::string, DefaultsValue, std::less<>> values_;
    QJsonObject others_;    // entries whose kind we do not use, written back untouched
    bool damaged_ = false;  // the file on disk is not ours to overwrite
    QString setAside_;
    QString lastSaveError_;  // logged once, not at every write
};

}  // namespace tessary
