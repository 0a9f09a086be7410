/*
 * Carries an import from a chosen file to a closing alert, as a chain of callbacks under one busy
 * flag. importFile has the worker read and plan the file, store offers the planned words, confirm
 * waits for the disk and finish shows the result. A step that must wait is parked in whenSettled_
 * or in a timer, together with the plan it owns. Only finish clears busy_, so each path taken once
 * the flag is set has to end there.
 */
#include "Controllers/Remember/Own/ImportAction.h"

#include <QCoreApplication>
#include <QJsonArray>

#include "Controllers/Remember/Own/FileDialog.h"
#include "Controllers/Remember/Own/OwnWordsWorker.h"
#include "core/SaveQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ProblemText.h"

namespace tessary {

namespace {
constexpr std::size_t kRejectionsShown = 5;
}

ImportAction::ImportAction(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {
    if (services_.store)
        settled_ = services_.store->observeSettled([this] {
            // The step is taken out of whenSettled_ before it runs, because store and confirm may
            // park a new one there; emptying the slot afterwards would drop that new step and
            // leave the import busy.
            if (auto step = std::exchange(whenSettled_, nullptr)) step();
        });
}

void ImportAction::chooseFile() {
    if (busy_) return;
    askForFile(services_.host, FileDialogMode::open, tr("Import words"), {},
               [this](std::filesystem::path file) { importFile(file); });
}

void ImportAction::importFile(const std::filesystem::path& file) {
    if (busy_) return;
    if (services_.worker.catalogueSize() == 0) {
        // Every word would be taken for the learner's own.
        return finish({.problem = "The catalogue has not arrived yet; try again in a moment."});
    }
    // Set before the worker gets the job, so a second chooseFile or importFile returns at once
    // until this import has finished.
    busy_ = true;
    const std::string language = services_.language ? services_.language() : "US";
    services_.worker.readImport(file, language, [this](OwnWordsWorker::Read read) {
        if (!read.problem.empty()) {
            if (!read.plan.rejected.empty()) {
                const auto& first = read.plan.rejected.front();
                read.problem += " Line " + std::to_string(first.line) + ": " + first.reason + ".";
            }
            Summary summary;
            summary.problem = read.problem;
            summary.rejected = std::move(read.plan.rejected);
            return finish(std::move(summary));
        }
        store(std::move(read.plan), 0);
    });
}

void ImportAction::store(ImportPlan plan, int retries) {
    // A null store is turned into a failed outcome, so it passes through the same checks as a
    // refusal by a real one.
    BatchOutcome outcome =
        services_.store
            ? services_.store->addAll(plan.words)
            : BatchOutcome{SaveOutcome::notSaved(SaveOutcome::Kind::failed, "The word list is not available."), {}};
    if (outcome.outcome.kind == SaveOutcome::Kind::pending) {  // written by the store's worker: asked again when done
        // `retries` goes on unchanged: waiting for the store's own worker does not use up a try.
        whenSettled_ = [this, plan = std::move(plan), retries]() mutable { store(std::move(plan), retries); };
        return;
    }
    // Counts from 0, so if kRetries were 3, tries 0, 1 and 2 would each schedule another and try
    // 3, still busy, would fall through to the checks below.
    if (outcome.outcome.kind == SaveOutcome::Kind::busy && retries < SaveQueue::kRetries) {
        // Held by another program for a moment: tried again without holding up the window.
        retry_ = services_.scheduler.scheduleOnce(
            SaveQueue::kRetrySeconds,
            [this, plan = std::move(plan), retries]() mutable { store(std::move(plan), retries + 1); });
        return;
    }
    if (!outcome.outcome.saved()) {
        const std::string reason =
            outcome.outcome.reason.empty() ? "The word list could not be written." : outcome.outcome.reason;
        return finish({.problem = reason});
    }
    confirm(std::move(plan), std::move(outcome.added));
}

// Sums up once the words are on the disk, as a save says "Added" only then.
void ImportAction::confirm(ImportPlan plan, std::vector<bool> added) {
    const auto durability = services_.store->durability();
    // Only the question about the disk is repeated, with the same plan and flags; the words are
    // not added again.
    if (durability == WordStore::Durability::pending) {  // asked again once the store has synced
        whenSettled_ = [this, plan = std::move(plan), added = std::move(added)]() mutable {
            confirm(std::move(plan), std::move(added));
        };
        return;
    }
    if (durability == WordStore::Durability::failed) return finish({.problem = "The disk could not be written."});
    Summary summary;
    for (std::size_t i = 0; i < plan.words.size(); ++i) {
        // added[i] and fromCatalogue[i] speak of plan.words[i]; a word without a flag counts as
        // already present. For three words with added {true, false, true} and fromCatalogue {true,
        // true, false}, the sums are 2 added, 1 matched, 1 own and 1 already present, so added
        // equals matched plus own.
        if (i < added.size() && added[i]) {
            ++summary.added;
            ++(plan.fromCatalogue[i] ? summary.matched : summary.own);
        } else {
            ++summary.alreadyPresent;
        }
    }
    summary.rejected = std::move(plan.rejected);
    finish(std::move(summary));
}

QString ImportAction::summaryText(const Summary& summary) {
    if (summary.problem) return problemText(*summary.problem) + "\n" + tr("Nothing was changed.");
    QStringList lines;
    lines << (summary.added == 1 ? tr("1 word added") : tr("%1 words added").arg(summary.added)) + ": " +
                 tr("%1 matched in the catalogue, %2 kept as your own words.").arg(summary.matched).arg(summary.own);
    if (summary.alreadyPresent > 0) lines << tr("%1 already in your list.").arg(summary.alreadyPresent);
    if (!summary.rejected.empty()) {
        lines << tr("%1 rejected:").arg(summary.rejected.size());
        for (std::size_t i = 0; i < std::min(kRejectionsShown, summary.rejected.size()); ++i) {
            const auto& r = summary.rejected[i];
            QString line = tr("line %1").arg(r.line);
            if (!r.word.empty()) line += " (" + QString::fromStdString(r.word).left(40) + ")";
            lines << line + ": " + problemText(r.reason);
        }
        // With 8 rejections, five are listed and the last line says "and 3 more."
        if (summary.rejected.size() > kRejectionsShown)
            lines << tr("and %1 more.").arg(summary.rejected.size() - kRejectionsShown);
    }
    return lines.join("\n");
}

void ImportAction::finish(Summary summary) {
    busy_ = false;
    // Kept before the alert is made, as the alert's title and text are read from it and
    // importState reports it afterwards.
    last_ = std::move(summary);
    auto* alert = new AlertController(last_->problem ? tr("Not imported") : tr("Imported"), summaryText(*last_),
                                      AlertController::Style::alert, services_.host);
    alert->addAction(QCoreApplication::translate("Alerts", "OK"), AlertController::ActionStyle::normal);
    alert->present();
}

QJsonObject ImportAction::importState() const {
    QJsonObject state{{"busy", busy_}};
    if (!last_) return state;
    QJsonArray rejected;
    for (const auto& r : last_->rejected)
        rejected.append(QJsonObject{{"line", qint64(r.line)},
                                    {"word", QString::fromStdString(r.word)},
                                    {"reason", QString::fromStdString(r.reason)}});
    state.insert("added", qint64(last_->added));
    state.insert("matched", qint64(last_->matched));
    state.insert("own", qint64(last_->own));
    state.insert("alreadyPresent", qint64(last_->alreadyPresent));
    state.insert("rejected", rejected);
    state.insert("problem", last_->problem ? QJsonValue(QString::fromStdString(*last_->problem)) : QJsonValue());
    return state;
}

}  // namespace tessary
