#include "QtPcmOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>

#include <vector>

namespace tessary {

namespace {

constexpr int kBufferMs = 100;  // short enough that a word starts at once
constexpr int kFeedIntervalMs = 20;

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
        if (!failed()) feed();
    }

    bool failed() const override { return sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError; }

private:
    void feed() {
        if (failed()) {
            timer_.stop();
            return;
        }
        const qsizetype freeBytes = sink_->bytesFree();
        const auto channels = static_cast<std::size_t>(source_->format().channels);
        std::size_t maxSamples = static_cast<std::size_t>(freeBytes) / sizeof(std::int16_t);
        maxSamples -= maxSamples % channels;
        if (maxSamples > 0) {
            buffer_.resize(maxSamples);
            const std::size_t n = source_->read(buffer_);
            if (n > 0) device_->write(reinterpret_cast<const char*>(buffer_.data()),
                                      static_cast<qint64>(n * sizeof(std::int16_t)));
        }
        // Keep feeding while the source may still have samples; the sink drains on its own.
        if (source_->exhausted()) {
            timer_.stop();
        } else if (!timer_.isActive()) {
            timer_.start();
        }
    }

    std::shared_ptr<PcmSource> source_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* device_;  // owned by the sink
    QTimer timer_;
    std::vector<std::int16_t> buffer_;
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
