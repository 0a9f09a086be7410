/*
 * Forwards each call to the player, if there is one, and then appends a JSON entry to a bounded
 * list that drain hands over and empties.
 */
#include "app/AudioLog.h"

#include <QJsonObject>

#include "platform/audio/Base64.h"

namespace tessary {

namespace {
constexpr qsizetype kKeep = 200;
}

AudioLog::AudioLog(std::unique_ptr<AudioPlayable> player, std::function<bool()> played)
    : player_(std::move(player)), played_(std::move(played)) {}

void AudioLog::playRecording(const std::optional<std::string>& base64) {
    if (player_) player_->playRecording(base64);
    // A missing recording still reaches the player but leaves no entry.
    if (!base64) return;
    // The size strict decoding gives, checked without decoding a second time.
    const auto size = decodedBase64Size(*base64);
    // Text that is not valid base64 is noted with 0 bytes. played_ must be asked after the player
    // has had the recording.
    entries_.append(QJsonObject{
        {"kind", "recording"}, {"bytes", size ? qint64(*size) : qint64(0)}, {"played", played_ ? played_() : false}});
    // The 201st entry pushes out the oldest, so an undrained log stays bounded.
    if (entries_.size() > kKeep) entries_.removeFirst();
}

void AudioLog::speak(const std::optional<std::string>& text, const std::optional<std::string>& language) {
    if (player_) player_->speak(text, language);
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
