/*
 * Forwards sound requests to a player when one is set and keeps a JSON list of them until drained;
 * a recording is listed when its outcome is reported, not when it is asked for.
 */
#include "app/AudioLog.h"

#include <QJsonObject>

namespace tessary {

namespace {
constexpr qsizetype kKeep = 200;
}

void AudioLog::playRecording(const RecordingText& base64) {
    if (player_) player_->playRecording(base64);
}

void AudioLog::noteRecording(std::optional<std::size_t> bytes, bool played) {
    entries_.append(
        QJsonObject{{"kind", "recording"}, {"bytes", bytes ? qint64(*bytes) : qint64(0)}, {"played", played}});
    // One entry is added per call, so dropping the oldest one holds the list at 200.
    if (entries_.size() > kKeep) entries_.removeFirst();
}

void AudioLog::speak(const std::optional<std::string>& text, const std::optional<std::string>& language) {
    if (player_) player_->speak(text, language);
    // A call without text still reaches the player but leaves no entry.
    if (!text) return;
    entries_.append(QJsonObject{{"kind", "speech"},
                                {"text", QString::fromStdString(*text)},
                                {"language", language ? QJsonValue(QString::fromStdString(*language)) : QJsonValue()}});
    if (entries_.size() > kKeep) entries_.removeFirst();
}

QJsonArray AudioLog::drain() {
    QJsonArray out;
    std::swap(out, entries_);
    return out;
}

}  // namespace tessary
