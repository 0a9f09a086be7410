#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <string>

#include "platform/cloud/OwnFiles.h"

namespace tessary {

// What the server said about the version it sent, for conditional requests.
struct Validators {
    QByteArray etag;
    QByteArray lastModified;
    bool empty() const { return etag.isEmpty() && lastModified.isEmpty(); }
    bool operator==(const Validators&) const = default;
};

// The on-device copy of the document at one URL: a body file and its validators beside it,
// named by a hash of the URL so that no part of the URL ever becomes a path. Holds only the
// paths, so it can be used from any thread; callers keep reads and writes apart.
class CatalogueCopy {
public:
    CatalogueCopy(const QString& directory, const QUrl& url);

    const QString& directory() const { return directory_; }
    const QString& bodyPath() const { return bodyPath_; }
    const QString& validatorsPath() const { return validatorsPath_; }
    // The index of the words read from the body, so later launches need not read it again.
    const QString& indexPath() const { return indexPath_; }
    // What names this very body file for its index: any replacement of the body changes it.
    // Empty when the body cannot be looked at.
    std::string indexKey() const { return indexKeyOf(bodyPath_); }
    // The same for any file: a download's key stays its key once renamed into the copy.
    static std::string indexKeyOf(const QString& path);
    // Writes the index for the body as it is now (never through a link).
    bool writeIndex(const std::string& index) const;
    bool exists() const;
    // Empty when there is no validators file or it cannot be read.
    Validators readValidators() const;

    // A download on its way to becoming the copy: a file of its own beside the copy, so the
    // body never has to be held in memory. Nothing changes for readers until commit();
    // dropping it unfinished removes the file and leaves the old copy exactly as it was.
    std::unique_ptr<OwnTemporaryFile> beginDownload() const;
    // Puts a finished download in place of the copy atomically, then its validators. Returns
    // false (and keeps the old copy) when it cannot.
    bool commit(OwnTemporaryFile& download, const Validators& validators) const;

    // Moves an unreadable body aside (one slot, "<name>.damaged") and forgets its validators,
    // so the next read goes to the server instead of failing again.
    void setAsideDamaged() const;

private:
    bool writeValidators(const Validators& validators) const;

    QString directory_;
    QString bodyPath_;
    QString validatorsPath_;
    QString indexPath_;
};

}  // namespace tessary
