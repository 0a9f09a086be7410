/*
 * Turns the stored words into one CSV text and hands it to a worker to write. exportTo() sets
 * busy_ and resets the counters, readSlice() reschedules itself until next_ reaches the end, and
 * finish() records the outcome and shows an alert. text_, next_ and rows_ carry the progress
 * between turns, and busy_ keeps a second export from touching them meanwhile.
 */
#include "Controllers/Remember/Own/ExportAction.h"

#include <QCoreApplication>

#include "Controllers/Remember/Own/FileDialog.h"
#include "Controllers/Remember/Own/OwnWordsWorker.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ProblemText.h"

namespace tessary {

namespace {
// A text longer than this is cut in the file (at a character's start): no card needs more.
constexpr std::size_t kMaxFieldBytes = 4000;
}  // namespace

ExportAction::ExportAction(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

void ExportAction::chooseFile() {
    if (busy_) return;
    askForFile(services_.host, FileDialogMode::save, tr("Export words"), "tessary-words.csv",
               [this](std::filesystem::path file) { exportTo(file); });
}

void ExportAction::exportTo(const std::filesystem::path& file) {
    // Tested again because the dialog does not block, so an export may have begun since it opened.
    if (busy_) return;
    if (!services_.store) return finish("The word list is not available.");
    busy_ = true;
    file_ = file;
    // Language and due dates are asked for once per export, so the header and the rows share one
    // format.
    format_.emplace(services_.language ? services_.language() : "US",
                    services_.dueDates ? services_.dueDates() : DueDateOf{});
    text_ = format_->header();
    next_ = 0;
    rows_ = 0;
    readSlice();
}

void ExportAction::readSlice() {
    const WordList& words = services_.store->all();
    const auto until = std::chrono::steady_clock::now() + kTurnBudget;
    // The first row of a turn ignores the clock, so a row slower than the whole budget still moves
    // the export on.
    for (bool first = true; next_ < words.count() && (first || std::chrono::steady_clock::now() < until);
         ++next_, first = false) {
        // Only the fields of a row, and only their start: a recording is never read.
        const Word word = words.headAt(next_, format_->fields(), kMaxFieldBytes);
        text_ += format_->row(word);
        ++rows_;
    }
    if (next_ < words.count()) {
        turn_ = services_.scheduler.scheduleOnce(0, [this] { readSlice(); });
        return;
    }
    // Moves the text out and leaves text_ empty. busy_ stays set until the worker reports back,
    // where an empty string means success.
    services_.worker.write(file_, std::exchange(text_, {}), [this](std::string problem) {
        finish(problem.empty() ? std::nullopt : std::optional(problem));
    });
}

void ExportAction::finish(std::optional<std::string> problem) {
    busy_ = false;
    const QString path = QString::fromStdString(file_.string());
    last_ = QJsonObject{{"rows", qint64(problem ? 0 : rows_)},
                        {"path", path},
                        {"problem", problem ? QJsonValue(QString::fromStdString(*problem)) : QJsonValue()}};
    const QString title = problem ? tr("Not exported") : tr("Exported");
    // The path is filled in last, so a % sign in it is not taken for a place marker.
    const QString message =
        problem ? problemText(*problem) + "\n" + tr("No file was changed.")
                : (rows_ == 1 ? tr("1 word written to %1.") : tr("%1 words written to %2.").arg(rows_)).arg(path);
    auto* alert = new AlertController(title, message, AlertController::Style::alert, services_.host);
    alert->addAction(QCoreApplication::translate("Alerts", "OK"), AlertController::ActionStyle::normal);
    alert->present();
}

// During a later export this still shows the previous outcome, with busy true.
QJsonObject ExportAction::exportState() const {
    QJsonObject state = last_.value_or(QJsonObject());
    state.insert("busy", busy_);
    return state;
}

}  // namespace tessary
