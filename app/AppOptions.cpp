/*
 * Turns the argument list into either a filled set of options or a message with an exit status,
 * and leaves printing and exiting to the caller. The checks run in a fixed order: syntax errors,
 * stray arguments, help, version, then the catalogue address. Each one that applies returns early,
 * so options are set only when all have passed.
 */
#include "app/AppOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "platform/config/ServiceConfiguration.h"

namespace tessary {

ParsedOptions parseAppOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Tessary: English vocabulary flash cards.");
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    const QCommandLineOption dataDir("data-dir", "Keep the word store, the catalogue copy and preferences in DIR.",
                                     "DIR");
    const QCommandLineOption config("config", "Read the service configuration from FILE.", "FILE");
    const QCommandLineOption catalogue("catalogue", "Read the catalogue from URL (https, http, file, qrc) or a path.",
                                       "URL");
    const QCommandLineOption automation("automation", "Take commands on standard input and answer in JSON.");
    parser.addOptions({help, version, dataDir, config, catalogue, automation});

    ParsedOptions result;
    // parse() reports errors through its return value, where process() would print them and end
    // the program. As errors come first, --help beside an unknown option still gives status 2.
    if (!parser.parse(arguments)) {
        result.message = parser.errorText() + "\n\n" + parser.helpText();
        result.exitStatus = 2;
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.message = "unexpected argument: " + parser.positionalArguments().first() + "\n\n" + parser.helpText();
        result.exitStatus = 2;
        return result;
    }
    // Help wins when --version is given too; the status stays 0.
    if (parser.isSet(help)) {
        result.message = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.message = QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion() + "\n";
        return result;
    }
    AppOptions options;
    options.automation = parser.isSet(automation);
    options.dataDirectory = parser.value(dataDir);
    options.configFile = parser.value(config);
    // Checked only when given, so that an absent option leaves the URL empty instead of being
    // refused as unsupported.
    if (parser.isSet(catalogue)) {
        options.catalogue = catalogueUrlFromArgument(parser.value(catalogue));
        if (!isSupportedCatalogueUrl(options.catalogue)) {
            result.message = "cannot read a catalogue from " + parser.value(catalogue) + "\n";
            result.exitStatus = 2;
            return result;
        }
    }
    result.options = options;
    return result;
}

}  // namespace tessary
