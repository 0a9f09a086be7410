/*
 * Turns an optional JSON file into the settings the services run with. Loading starts from a
 * complete set of defaults and lets each usable key overwrite one field, so stopping early still
 * leaves a full configuration. Complaints gather in a list beside it for the caller to report.
 * Both URL keys go through the same scheme check, while a command-line argument is only turned
 * into a URL, not checked.
 */
#include "platform/config/ServiceConfiguration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStandardPaths>

namespace tessary {

namespace {
// One mebibyte; the size is compared before any of the file is read into memory.
constexpr qint64 kLargestConfigurationFile = 1024 * 1024;
}

ServiceConfiguration ServiceConfiguration::defaults() {
    ServiceConfiguration configuration;
    configuration.catalogueUrl = shippedCatalogueUrl();
    return configuration;
}

QUrl ServiceConfiguration::shippedCatalogueUrl() {
    return QUrl(QStringLiteral("qrc:/catalogue/catalogue.json"));
}

bool isSupportedCatalogueUrl(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme();
    // QUrl gives the scheme in lower case, so "HTTPS" matches too. A relative URL has an empty
    // scheme and fails every test here.
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) return !url.host().isEmpty();
    if (scheme == QLatin1String("file")) return url.isLocalFile() && !url.toLocalFile().isEmpty();
    return scheme == QLatin1String("qrc") && !url.path().isEmpty();
}

QUrl catalogueUrlFromArgument(const QString& argument) {
    const QUrl url(argument, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1) return url;  // "C:" style drive letters are paths
    // A plain name such as words.json has no scheme and ends up here, resolved against the current
    // working directory.
    return QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath());
}

LoadedServiceConfiguration loadServiceConfiguration(const QString& path) {
    LoadedServiceConfiguration loaded{ServiceConfiguration::defaults(), {}};
    QFile file(path);
    if (!file.exists()) return loaded;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestConfigurationFile) {
        loaded.problems << QStringLiteral("the service configuration file cannot be read; using defaults");
        return loaded;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        loaded.problems << QStringLiteral("the service configuration file is not a JSON object; using defaults");
        return loaded;
    }
    const QJsonObject object = document.object();
    ServiceConfiguration& c = loaded.configuration;
    auto problem = [&](const char* key) {
        loaded.problems << QStringLiteral("\"%1\" in the service configuration is not usable; using its default")
                               .arg(QLatin1String(key));
    };

    // An absent key gives an undefined value and is passed over silently; an explicit null is a
    // value, so it is reported like a wrong type.
    if (const QJsonValue v = object.value(QLatin1String("catalogue_url")); !v.isUndefined()) {
        const QUrl url(v.toString(), QUrl::StrictMode);
        if (v.isString() && isSupportedCatalogueUrl(url)) {
            c.catalogueUrl = url;
        } else {
            problem("catalogue_url");
        }
    }
    if (const QJsonValue v = object.value(QLatin1String("sync_interval_seconds")); !v.isUndefined()) {
        const double seconds = v.toDouble(-1);
        // A negative number is refused and the default of 3600 stays, but 5 is accepted and
        // becomes 60.
        if (v.isDouble() && seconds >= 0) {
            // Out-of-range values are brought into range: a tiny interval would hammer the server.
            const auto clamped = std::clamp<double>(seconds, ServiceConfiguration::kMinimumSyncInterval.count(),
                                                    ServiceConfiguration::kMaximumSyncInterval.count());
            // Clamping comes before the cast, so a huge number cannot overflow the integer. The
            // fraction is dropped: 90.7 gives 90.
            c.syncInterval = std::chrono::seconds(static_cast<qint64>(clamped));
        } else {
            problem("sync_interval_seconds");
        }
    }
    if (const QJsonValue v = object.value(QLatin1String("ad_unit")); !v.isUndefined()) {
        if (v.isString()) {
            c.adUnit = v.toString();
        } else {
            problem("ad_unit");
        }
    }
    if (const QJsonValue v = object.value(QLatin1String("messages_url")); !v.isUndefined()) {
        const QUrl url(v.toString(), QUrl::StrictMode);
        // An empty string is let through before the scheme check, which would refuse it, because
        // here it means no messages.
        if (v.isString() && (v.toString().isEmpty() || isSupportedCatalogueUrl(url))) {
            c.messagesUrl = v.toString().isEmpty() ? QUrl() : url;
        } else {
            problem("messages_url");
        }
    }
    if (const QJsonValue v = object.value(QLatin1String("analytics_enabled")); !v.isUndefined()) {
        if (v.isBool()) {
            c.analyticsEnabled = v.toBool();
        } else {
            problem("analytics_enabled");
        }
    }
    // A whole number in [least, most], or the setting keeps its default.
    const auto readCount = [&](const char* key, double least, double most, qint64& into) {
        const QJsonValue v = object.value(QLatin1String(key));
        if (v.isUndefined()) return;
        const double value = v.toDouble(-1);
        // The range tests come first because casting a double that does not fit in qint64 is
        // undefined. The round trip then rejects fractions: 2048.5 casts to 2048, which differs.
        // Nothing is clamped, so a catalogue_max_bytes of 512 is reported and the default stays.
        if (v.isDouble() && value >= least && value <= most && value == static_cast<double>(static_cast<qint64>(value)))
            into = static_cast<qint64>(value);
        else
            problem(key);
    };
    // At least a kilobyte, at most what a file offset can say.
    readCount("catalogue_max_bytes", 1024, 9.0e15, c.catalogueMaxBytes);
    // The upper bound lies just below 2^53, so every whole number in range is exact as a JSON
    // double.
    readCount("catalogue_max_words", 1, 9.0e15, c.catalogueMaxWords);
    readCount("catalogue_max_text_bytes", 1024, 9.0e15, c.catalogueMaxTextBytes);
    return loaded;
}

QString defaultServiceConfigurationPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tessary/services.json"));
}

}  // namespace tessary
