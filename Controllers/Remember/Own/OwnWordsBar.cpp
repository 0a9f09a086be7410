/*
 * Builds the row of buttons and connects it to the panel and the actions that do the work. Find,
 * import and export share one worker, so their jobs run one after another, while a word handed
 * over by the find panel goes through the bar's own save queue. Buttons and shortcuts end in the
 * same calls. The worker has to be made before the panel and the actions, which take it by
 * reference, and those before the connections to them.
 */
#include "Controllers/Remember/Own/OwnWordsBar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include "Controllers/Remember/Own/ExportAction.h"
#include "Controllers/Remember/Own/FindPanel.h"
#include "Controllers/Remember/Own/ImportAction.h"
#include "Controllers/Remember/Own/OwnWordsWorker.h"
#include "Utilities/Extentions/HexColor.h"
#include "core/SaveQueue.h"
#include "platform/ui/AppFonts.h"
#include "platform/ui/SaveAlerts.h"

namespace tessary {

namespace {

QPushButton* makeButton(const QString& name, const QString& title, const QString& keys, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFont(appFont("OpenSans-Semibold", 13));
    button->setToolTip(title + " (" + keys + ")");
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(
        "QPushButton{color:white;background:transparent;border:1px solid #5A5D63;border-radius:4px;padding:4px 10px;}"
        "QPushButton:focus{border:2px solid #4A90E2;}");
    return button;
}

}  // namespace

OwnWordsBar::OwnWordsBar(OwnWordsServices services, std::shared_ptr<WordStore> store,
                         std::function<std::string()> language, QWidget* screen)
    : QWidget(screen), services_(std::move(services)) {
    setObjectName("ownWordsBar");
    setFixedHeight(kHeight);
    // Becomes null when the screen is destroyed, so an outcome that arrives after that shows no
    // alert.
    QPointer<QWidget> host(screen);
    saves_ = std::make_unique<SaveQueue>(store, services_.scheduler,
                                         SaveQueue::Outlets{
                                             .stored =
                                                 [host] {
                                                     if (host) showAddedAlert(host);
                                                 },
                                             .notSaved =
                                                 [host](const std::string& reason) {
                                                     if (host) showNotSavedAlert(host, reason);
                                                 },
                                             .log = services_.log,
                                         });
    worker_ = new OwnWordsWorker(services_.catalogue, this);

    findButton_ = makeButton("findButton", tr("Find"), "Ctrl+F", this);
    importButton_ = makeButton("importButton", tr("Import"), "Ctrl+I", this);
    exportButton_ = makeButton("exportButton", tr("Export"), "Ctrl+E", this);
    auto* row = new QHBoxLayout(this);
    row_ = row;
    row->setContentsMargins(10, 4, 10, 4);
    row->addWidget(findButton_);
    // The stretch is at index 1, which is also kListControlsIndex: controls inserted there land
    // between "Find" and the stretch, and "Import" and "Export" stay at the right edge.
    row->addStretch();
    row->addWidget(importButton_);
    row->addWidget(exportButton_);

    // The panel is given the screen, not the bar, because it lies over the list, outside the bar's
    // fixed height.
    findPanel_ = new FindPanel(
        *worker_, language, [this](Word word) { saves_->save(std::move(word)); }, screen);
    // The services are filled in by position here and for the export, so their order must follow
    // the fields of each Services struct.
    import_ = new ImportAction({screen, *worker_, store, services_.scheduler, language}, this);
    export_ = new ExportAction({screen, *worker_, store, services_.scheduler, language, services_.dueDates}, this);

    connect(findButton_, &QPushButton::clicked, this, &OwnWordsBar::toggleFind);
    connect(importButton_, &QPushButton::clicked, import_, &ImportAction::chooseFile);
    connect(exportButton_, &QPushButton::clicked, export_, &ExportAction::chooseFile);
    // The title is put back here and not in toggleFind, so a close that starts in the panel
    // restores it as well.
    connect(findPanel_, &FindPanel::closed, this, [this] {
        findButton_->setText(tr("Find"));
        findButton_->setFocus(Qt::OtherFocusReason);
    });
    auto shortcut = [screen](const QKeySequence& keys, auto action) {
        auto* s = new QShortcut(keys, screen);
        s->setContext(Qt::WidgetWithChildrenShortcut);  // only while the remember screen has the keys
        QObject::connect(s, &QShortcut::activated, screen, action);
    };
    // Unlike the button, the shortcut only opens: pressed while the panel is visible, it leaves it
    // open.
    shortcut(QKeySequence::Find, [this] {
        if (!findPanel_->isVisible()) toggleFind();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_I), [this] { import_->chooseFile(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { export_->chooseFile(); });
}

// Defined here because the header only declares SaveQueue, and the unique_ptr needs the complete
// type to delete it.
OwnWordsBar::~OwnWordsBar() = default;

void OwnWordsBar::toggleFind() {
    if (findPanel_->isVisible()) return findPanel_->close();
    findButton_->setText(tr("Done"));
    findPanel_->open();
}

QJsonObject OwnWordsBar::ownWordsState() const {
    return QJsonObject{
        {"find", findPanel_->findState()}, {"import", import_->importState()}, {"export", export_->exportState()}};
}

}  // namespace tessary
