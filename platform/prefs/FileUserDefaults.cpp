#include "platform/prefs/FileUserDefaults.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

#include <cmath>
#include <filesystem>

#include "platform/fs/PrivateFolder.h"
#include "platform/fs/SafeFiles.h"

namespace tessary {

namespace {

// JSON numbers are doubles; only whole numbers that a double holds exactly are integers.
std::optional<std::int64_t> wholeNumber(const QJsonValue& value) {
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9007199254740992.0) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

// Whether anything at all (a dangling link, a FIFO) has the name.
bool existsAsAnything(const QString& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path.toStdString(), ec));
}

}  // namespace

FileUserDefaults::FileUserDefaults(QString path) : path_(std::move(path)) {
    load();
}

QString FileUserDefaults::defaultPath() {
    return pathIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tessary");
}

QString FileUserDefaults::pathIn(const QString& directory) {
    return QDir(directory).filePath("preferences.json");
}

std::optional<FileUserDefaults::Parsed> FileUserDefaults::parse(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    Parsed parsed;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = it.key().toStdString();
        const QJsonValue v = it.value();
        if (v.isBool()) {
            parsed.values.insert_or_assign(key, v.toBool());
        } else if (v.isString()) {
            parsed.values.insert_or_assign(key, v.toString().toStdString());
        } else if (auto n = v.isDouble() ? wholeNumber(v) : std::nullopt) {
            parsed.values.insert_or_assign(key, *n);
        } else {
            parsed.others.insert(it.key(), v);
        }
    }
    return parsed;
}

void FileUserDefaults::load() {
    // Only a regular file is read: a FIFO or a device in its place would block or misbehave.
    const ReadResult read = readRegularFile(path_.toStdString(), kMaxFileBytes);
    if (!read.bytes && read.problem == ReadProblem::missing) return;
    auto parsed = read.bytes ? parse(QByteArray::fromStdString(*read.bytes)) : std::nullopt;
    if (!parsed) {
        damaged_ = true;
        qWarning().noquote() << "preferences file" << path_
                             << "cannot be read; starting from defaults and keeping the file aside"
                             << (read.bytes ? QString() : "(" + QString::fromStdString(read.error) + ")");
        return;
    }
    values_ = std::move(parsed->values);
    others_ = std::move(parsed->others);
}

std::optional<DefaultsValue> FileUserDefaults::valueForKey(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FileUserDefaults::setValue(std::string_view key, DefaultsValue value) {
    others_.remove(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    values_.insert_or_assign(std::string(key), std::move(value));
    save();
}

bool FileUserDefaults::moveDamagedFileAside() {
    const QString stamp = QDateTime::currentDateTimeUtc().toString("yyyyMMdd'T'HHmmss");
    QString target = path_ + ".damaged-" + stamp;
    for (int n = 1; existsAsAnything(target); ++n) target = path_ + ".damaged-" + stamp + "-" + QString::number(n);
    // rename(2) moves the name itself, whatever it is (a FIFO is not read, a link not followed).
    std::error_code ec;
    std::filesystem::rename(path_.toStdString(), target.toStdString(), ec);
    if (ec) return false;
    setAside_ = target;
    damaged_ = false;
    return true;
}

void FileUserDefaults::save() {
    // A damaged file is evidence the user may want back: move it, or write nothing this run.
    if (damaged_ && existsAsAnything(path_) && !moveDamagedFileAside()) return;
    damaged_ = false;

    QJsonObject object = others_;
    for (const auto& [key, value] : values_) {
        const QString k = QString::fromStdString(key);
        if (auto b = std::get_if<bool>(&value))
            object.insert(k, *b);
        else if (auto i = std::get_if<std::int64_t>(&value))
            object.insert(k, static_cast<qint64>(*i));
        else
            object.insert(k, QString::fromStdString(std::get<std::string>(value)));
    }
    makePrivateFolders(QFile::encodeName(QFileInfo(path_).absolutePath()).toStdString());
    // Never through a link: a link in place of the file is refused, not followed.
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    const auto problem = replaceFileContents(path_.toStdString(), {bytes.constData(), std::size_t(bytes.size())});
    const QString error = problem ? QString::fromStdString(*problem) : QString();
    if (problem && error != lastSaveError_) qWarning().noquote() << "could not save preferences:" << error;
    lastSaveError_ = error;
}

}  // namespace tessary
