#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>

namespace tessary {

// The app's service configuration: where the catalogue lives and how the services behave.
// The built-in defaults point at the catalogue shipped inside the app, so a fresh install
// works with no configuration file and no network.
struct ServiceConfiguration {
    static constexpr std::chrono::seconds kMinimumSyncInterval{60};
    static constexpr std::chrono::seconds kMaximumSyncInterval{7 * 24 * 3600};

    QUrl catalogueUrl;
    std::chrono::seconds syncInterval{3600};
    QString adUnit;  // empty: no ads configured
    bool analyticsEnabled = true;
    // The messages feed (a JSON array of {"title", "body", "data"}) read like the catalogue;
    // empty: no messages.
    QUrl messagesUrl;
    // The largest catalogue download accepted; a larger body is given up.
    qint64 catalogueMaxBytes = qint64(1) << 30;
    // The most words, and the most bytes of text (recordings aside), a catalogue may hold; one
    // that holds more is given up as it streams in.
    qint64 catalogueMaxWords = 1000000;
    qint64 catalogueMaxTextBytes = qint64(256) << 20;

    static ServiceConfiguration defaults();
    static QUrl shippedCatalogueUrl();
};

// The schemes the cloud database can read.
bool isSupportedCatalogueUrl(const QUrl& url);

// A catalogue given on the command line: a URL, or a path to a local file.
QUrl catalogueUrlFromArgument(const QString& argument);

struct LoadedServiceConfiguration {
    ServiceConfiguration configuration;
    // One line per setting that could not be used (its default was kept instead). Names the
    // setting, never its value.
    QStringList problems;
};

// Reads the JSON configuration file at path. A missing file gives the defaults with no
// problem; an unreadable or malformed file gives the defaults and one problem; each setting
// that is present but unusable keeps its default. The file itself is never changed.
//
//   { "catalogue_url": "https://…/catalogue.json", "sync_interval_seconds": 3600,
//     "ad_unit": "house-banner", "analytics_enabled": true, "catalogue_max_bytes": 1073741824,
//     "catalogue_max_words": 1000000, "catalogue_max_text_bytes": 268435456,
//     "messages_url": "https://…/messages.json" }
LoadedServiceConfiguration loadServiceConfiguration(const QString& path);

// $XDG_CONFIG_HOME/tessary/services.json
QString defaultServiceConfigurationPath();

}  // namespace tessary
