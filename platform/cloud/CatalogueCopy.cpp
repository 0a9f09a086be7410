#include "platform/cloud/CatalogueCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDebug>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/PrivateFolder.h"
#include "platform/fs/SafeFiles.h"

namespace tessary {

namespace {
// The copy's files are ours alone and can always be made again: a link or anything else but a
// regular file planted under one of their names is removed (the name, never what it points
// to), so that the copy heals instead of being refused for good.
void removeIntruder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || S_ISREG(info.st_mode)) return;
    if (::unlink(name.constData()) == 0)
        qWarning().noquote() << path << "was not a file of ours (a link or a special file); removed";
}

QString nameFor(const QUrl& url) {
    // The digest gives 64 hex characters whatever the URL's length.
    const QByteArray digest = QCryptographicHash::hash(url.toEncoded(QUrl::FullyEncoded), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}
}  // namespace

CatalogueCopy::CatalogueCopy(const QString& directory, const QUrl& url) : directory_(directory) {
    const QString base = QDir(directory).filePath(nameFor(url));
    bodyPath_ = base + QStringLiteral(".json");
    validatorsPath_ = base + QStringLiteral(".validators");
    indexPath_ = base + QStringLiteral(".index");
}

std::string CatalogueCopy::indexKeyOf(const QString& path) {
    struct stat info {};
    // lstat() does not follow a link, so a link in the body's place gets the empty key.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    // Device, inode, size and modification time all survive a rename. The nanoseconds are not
    // zero-padded: 5 ns past second 100 ends in "100.5".
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' + std::to_string(info.st_size) + ':' +
           std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec);
}

bool CatalogueCopy::writeIndex(const std::string& index) const {
    removeIntruder(indexPath_);
    return writeOwnFile(indexPath_, QByteArray::fromRawData(index.data(), static_cast<qsizetype>(index.size())));
}

bool CatalogueCopy::exists() const {
    return QFile::exists(bodyPath_);
}

Validators CatalogueCopy::readValidators() const {
    const ReadResult read = readRegularFile(QFile::encodeName(validatorsPath_).toStdString(), 64 * 1024);
    if (!read.bytes) return {};
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(*read.bytes)).object();
    return {object.value(QStringLiteral("etag")).toString().toUtf8(),
            object.value(QStringLiteral("last_modified")).toString().toUtf8()};
}

bool CatalogueCopy::writeValidators(const Validators& validators) const {
    if (validators.empty()) return true;
    QJsonObject object;
    object.insert(QStringLiteral("etag"), QString::fromUtf8(validators.etag));
    object.insert(QStringLiteral("last_modified"), QString::fromUtf8(validators.lastModified));
    return writeOwnFile(validatorsPath_, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

std::unique_ptr<OwnTemporaryFile> CatalogueCopy::beginDownload() const {
    makePrivateFolders(QFile::encodeName(directory_).toStdString());
    if (!isPlainDirectory(directory_)) return nullptr;  // never write through a linked folder
    auto file = std::make_unique<OwnTemporaryFile>(bodyPath_);
    if (!file->isOpen()) return nullptr;
    return file;
}

bool CatalogueCopy::commit(OwnTemporaryFile& download, const Validators& validators) const {
    // Old validators must never describe the new body: drop them before the body changes, so
    // an interruption in between costs one unconditional download and nothing worse.
    QFile::remove(validatorsPath_);
    QFile::remove(indexPath_);
    removeIntruder(bodyPath_);
    if (!download.renameInto(bodyPath_)) return false;
    writeValidators(validators);
    return true;
}

void CatalogueCopy::setAsideDamaged() const {
    const QString aside = bodyPath_ + QStringLiteral(".damaged");
    // QFile::rename() does not overwrite, so the slot is emptied first.
    QFile::remove(aside);
    QFile::remove(validatorsPath_);
    QFile::remove(indexPath_);
    // A body that cannot be moved is deleted, or exists() would go on reporting it.
    if (!QFile::rename(bodyPath_, aside)) QFile::remove(bodyPath_);
}

}  // namespace tessary
