#include "FileUserDefaults.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

namespace tessary {

namespace {

// JSON numbers are doubles; only whole numbers that a double holds exactly are integers.
std::optional<std::int64_t> wholeNumber(const QJsonValue& value) {
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9007199254740992.0) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

}  // namespace

FileUserDefaults::FileUserDefaults(QString path) : path_(std::move(path)) { load(); }

QString FileUserDefaults::defaultPath() {
    return pathIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tessary");
}

QString FileUserDefaults::pathIn(const QString& directory) {
    return QDir(directory).filePath("preferences.json");
}

void FileUserDefaults::load() {
    QFile file(path_);
    if (!file.exists()) return;
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    QJsonParseError error{};
    const QJsonDocument doc = file.error() == QFileDevice::NoError ? QJsonDocument::fromJson(bytes, &error)
                                                                    : QJsonDocument();
    if (file.error() != QFileDevice::NoError || error.error != QJsonParseError::NoError || !doc.isObject()) {
        damaged_ = true;
        qWarning().noquote() << "preferences file" << path_
                             << "cannot be read; starting from defaults and keeping the file aside";
        return;
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = it.key().toStdString();
        const QJsonValue v = it.value();
        if (v.isBool()) {
            values_.insert_or_assign(key, v.toBool());
        } else if (v.isString()) {
            values_.insert_or_assign(key, v.toString().toStdString());
        } else if (auto n = v.isDouble() ? wholeNumber(v) : std::nullopt) {
            values_.insert_or_assign(key, *n);
        } else {
            others_.insert(it.key(), v);
        }
    }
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
    for (int n = 1; QFileInfo::exists(target); ++n) target = path_ + ".damaged-" + stamp + "-" + QString::number(n);
    if (!QFile::rename(path_, target)) return false;
    setAside_ = target;
    damaged_ = false;
    return true;
}

void FileUserDefaults::save() {
    // A damaged file is evidence the user may want back: move it, or write nothing this run.
    if (damaged_ && QFileInfo::exists(path_) && !moveDamagedFileAside()) return;
    damaged_ = false;

    QJsonObject object = others_;
    for (const auto& [key, value] : values_) {
        const QString k = QString::fromStdString(key);
        if (auto b = std::get_if<bool>(&value)) object.insert(k, *b);
        else if (auto i = std::get_if<std::int64_t>(&value)) object.insert(k, static_cast<qint64>(*i));
        else object.insert(k, QString::fromStdString(std::get<std::string>(value)));
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        qWarning().noquote() << "could not save preferences to" << path_ << ":" << file.errorString();
    }
}

}  // namespace tessary
