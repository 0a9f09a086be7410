#include "CatalogueCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace tessary {

namespace {
QString nameFor(const QUrl& url) {
    const QByteArray digest =
        QCryptographicHash::hash(url.toEncoded(QUrl::FullyEncoded), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}
}  // namespace

CatalogueCopy::CatalogueCopy(const QString& directory, const QUrl& url) : directory_(directory) {
    const QString base = QDir(directory).filePath(nameFor(url));
    bodyPath_ = base + QStringLiteral(".json");
    validatorsPath_ = base + QStringLiteral(".validators");
}

bool CatalogueCopy::exists() const { return QFile::exists(bodyPath_); }

Validators CatalogueCopy::readValidators() const {
    QFile file(validatorsPath_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonObject object = QJsonDocument::fromJson(file.read(64 * 1024)).object();
    return {object.value(QStringLiteral("etag")).toString().toUtf8(),
            object.value(QStringLiteral("last_modified")).toString().toUtf8()};
}

bool CatalogueCopy::writeValidators(const Validators& validators) const {
    if (validators.empty()) return true;
    QSaveFile file(validatorsPath_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QJsonObject object;
    object.insert(QStringLiteral("etag"), QString::fromUtf8(validators.etag));
    object.insert(QStringLiteral("last_modified"), QString::fromUtf8(validators.lastModified));
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return file.commit();
}

CatalogueCopy::Replacement::Replacement(const CatalogueCopy& copy) : copy_(copy), body_(copy.bodyPath_) {
    ok_ = QDir().mkpath(copy.directory_) && body_.open(QIODevice::WriteOnly);
}

bool CatalogueCopy::Replacement::write(const char* data, qint64 size) {
    if (!ok_) return false;
    qint64 done = 0;
    while (done < size) {
        const qint64 n = body_.write(data + done, size - done);
        if (n <= 0) {
            ok_ = false;
            return false;
        }
        done += n;
    }
    return true;
}

bool CatalogueCopy::Replacement::commit(const Validators& validators) {
    if (!ok_) {
        body_.cancelWriting();
        return false;
    }
    // Old validators must never describe the new body: drop them before the body changes, so
    // an interruption in between costs one unconditional download and nothing worse.
    QFile::remove(copy_.validatorsPath_);
    if (!body_.commit()) return false;
    copy_.writeValidators(validators);
    return true;
}

std::unique_ptr<CatalogueCopy::Replacement> CatalogueCopy::beginReplacement() const {
    return std::unique_ptr<Replacement>(new Replacement(*this));
}

void CatalogueCopy::setAsideDamaged() const {
    const QString aside = bodyPath_ + QStringLiteral(".damaged");
    QFile::remove(aside);
    QFile::remove(validatorsPath_);
    if (!QFile::rename(bodyPath_, aside)) QFile::remove(bodyPath_);
}

}  // namespace tessary
