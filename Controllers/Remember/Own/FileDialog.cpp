/*
 * Opens a file dialog set up for loading or saving and passes the accepted path to a callback.
 */
#include "Controllers/Remember/Own/FileDialog.h"

#include <QDir>
#include <QFileDialog>

namespace tessary {

void askForFile(QWidget* host, FileDialogMode mode, const QString& title, const QString& suggested,
                std::function<void(std::filesystem::path)> chosen) {
    auto* dialog = new QFileDialog(host, title, QDir::homePath());
    dialog->setObjectName(mode == FileDialogMode::open ? "importDialog" : "exportDialog");
    // open() below returns at once, so the dialog has to free itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own dialog: the same on every desktop, and driven by keys like the rest of the app.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters({QObject::tr("Word lists (*.csv *.tsv *.txt)"), QObject::tr("All files (*)")});
    if (mode == FileDialogMode::save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an ending gets one: "words" comes back as "words.csv".
        dialog->setDefaultSuffix("csv");
        dialog->selectFile(suggested);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // With host as the context, the connection ends if host is destroyed first.
    QObject::connect(dialog, &QFileDialog::fileSelected, host, [chosen = std::move(chosen)](const QString& file) {
        chosen(std::filesystem::path(file.toStdString()));
    });
    dialog->open();
}

}  // namespace tessary
