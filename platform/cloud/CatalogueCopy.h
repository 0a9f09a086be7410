#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QUrl>
#include <memory>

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

    const QString& bodyPath() const { return bodyPath_; }
    const QString& validatorsPath() const { return validatorsPath_; }
    bool exists() const;
    // Empty when there is no validators file or it cannot be read.
    Validators readValidators() const;

    // A replacement being written. Nothing changes on disk for readers until commit();
    // dropping it unfinished leaves the old copy exactly as it was.
    class Replacement {
    public:
        bool write(const char* data, qint64 size);
        // Puts the new body in place atomically, then its validators. Returns false (and
        // keeps the old copy) when the body could not be written completely.
        bool commit(const Validators& validators);

    private:
        friend class CatalogueCopy;
        explicit Replacement(const CatalogueCopy& copy);
        const CatalogueCopy& copy_;
        QSaveFile body_;
        bool ok_ = false;
    };
    std::unique_ptr<Replacement> beginReplacement() const;

    // Moves an unreadable body aside (one slot, "<name>.damaged") and forgets its validators,
    // so the next read goes to the server instead of failing again.
    void setAsideDamaged() const;

private:
    bool writeValidators(const Validators& validators) const;

    QString directory_;
    QString bodyPath_;
    QString validatorsPath_;
};

}  // namespace tessary
