#include "platform/audio/QtPcmOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

namespace tessary {

namespace {

constexpr int kBufferMs = 100;  // short enough that a word starts at once
constexpr int kFeedIntervalMs = 20;
// While a resumed source has yet to give its first samples (speech being synthesised), it is
// looked at this often, so a word starts as soon as its first sound is made.
constexpr int kAwaitIntervalMs = 2;

class QtPcmStream final : public PcmStream {
public:
    QtPcmStream(std::shared_ptr<PcmSource> source, std::unique_ptr<QAudioSink> sink, QIODevice* device)
        : source_(std::move(source)), sink_(std::move(sink)), device_(device) {
        timer_.setInterval(kFeedIntervalMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { feed(); });
        feed();  // the first block goes out now, not a tick later
    }

    ~QtPcmStream() override {
        timer_.stop();
        sink_->stop();
    }

    void resume() override {
        if (failed()) return;
        awaiting_ = true;
        feed();
    }

    // An underrun only means we had nothing to write for a while.
    bool failed() const override {
        const QAudio::Error error = sink_->error();
        return error != QAudio::NoError && error != QAudio::UnderrunError;
    }

private:
    void feed() {
        if (failed()) {
            timer_.stop();
            return;
        }
        if (pendingOffset_ == pending_.size()) {
            // Read only what the sink can take now, so nothing waits here for long.
            const auto channels = static_cast<std::size_t>(std::max(source_->format().channels, 1));
            std::size_t maxSamples = static_cast<std::size_t>(sink_->bytesFree()) / sizeof(std::int16_t);
            maxSamples -= maxSamples % channels;
            samples_.resize(maxSamples);
            const std::size_t n = maxSamples > 0 ? source_->read(samples_) : 0;
            const auto* bytes = reinterpret_cast<const char*>(samples_.data());
            pending_.assign(bytes, bytes + n * sizeof(std::int16_t));
            pendingOffset_ = 0;
        }
        if (pending_.size() > 0) awaiting_ = false;
        if (pendingOffset_ < pending_.size()) {
            const qint64 written =
                device_->write(pending_.data() + pendingOffset_, static_cast<qint64>(pending_.size() - pendingOffset_));
            if (written > 0) pendingOffset_ += static_cast<std::size_t>(written);
        }
        // Keep feeding while anything may still come; the sink drains its buffer on its own.
        if (pendingOffset_ == pending_.size() && source_->exhausted()) {
            awaiting_ = false;
            timer_.stop();
            return;
        }
        const int interval = awaiting_ ? kAwaitIntervalMs : kFeedIntervalMs;
        if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
    }

    std::shared_ptr<PcmSource> source_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* device_;  // owned by the sink
    QTimer timer_;
    std::vector<std::int16_t> samples_;
    std::string pending_;  // read from the source, not yet taken by the sink
    std::size_t pendingOffset_ = 0;
    bool awaiting_ = false;  // resumed, and no samples since
};

}  // namespace

std::unique_ptr<PcmStream> QtPcmOutput::play(std::shared_ptr<PcmSource> source) {
    if (!source) return nullptr;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return nullptr;

    const PcmFormat pcm = source->format();
    QAudioFormat format;
    format.setSampleRate(pcm.sampleRate);
    format.setChannelCount(pcm.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return nullptr;

    auto sink = std::make_unique<QAudioSink>(device, format);
    sink->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
    QIODevice* io = sink->start();
    if (!io || sink->error() != QAudio::NoError) return nullptr;
    return std::make_unique<QtPcmStream>(std::move(source), std::move(sink), io);
}

}  // namespace tessary
