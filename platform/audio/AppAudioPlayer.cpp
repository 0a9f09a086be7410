#include "platform/audio/AppAudioPlayer.h"

#include <QCoreApplication>
#include <QThreadPool>

#include "platform/audio/AudioSession.h"
#include "platform/audio/DeferredPcmOutput.h"
#include "platform/audio/SoundModule.h"

namespace tessary {

namespace {

void settle(const std::weak_ptr<DeferredPcmOutput>& weak, const SoundBackend* sound) {
    const auto output = weak.lock();
    if (output && !output->arrived()) output->arrive(sound ? sound->makeOutput() : nullptr);
}

// Gives the output the module's, now if it is loaded, else on the main thread once it is.
void settleWhenLoaded(const std::weak_ptr<DeferredPcmOutput>& weak) {
    if (const SoundBackend* sound = loadedSoundModule()) return settle(weak, sound);
    QThreadPool::globalInstance()->start([weak] {
        const SoundBackend* sound = loadSoundModule();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [weak, sound] { settle(weak, sound); }, Qt::QueuedConnection);
    });
}

}  // namespace

std::unique_ptr<TSAudioPlayer> makeAppAudioPlayer(StartSoundLoad startLoad) {
    // The output's hook needs a handle on the output itself, known only once it is made.
    auto self = std::make_shared<std::weak_ptr<DeferredPcmOutput>>();
    auto output = std::make_shared<DeferredPcmOutput>([self, startLoad = std::move(startLoad)] {
        auto load = [weak = *self] { settleWhenLoaded(weak); };
        if (startLoad)
            startLoad(std::move(load));
        else
            load();
    });
    *self = output;
    const std::weak_ptr<DeferredPcmOutput> weak = output;
    TSAudioPlayer::Environment environment;
    environment.output = output;
    environment.speechEngine = [weak]() -> SpeechEngine* {
        // Speech starts on the calling thread, so it waits here for a load still under way.
        const SoundBackend* sound = loadSoundModule();
        settle(weak, sound);
        return sound ? &sound->speech() : nullptr;
    };
    environment.outputVolume = [] { return AudioSession::shared().outputVolume(); };
    return std::make_unique<TSAudioPlayer>(std::move(environment));
}

void preloadSoundModule(std::function<void()> loaded) {
    if (loadedSoundModule()) {
        if (loaded) loaded();
        return;
    }
    QThreadPool::globalInstance()->start([loaded = std::move(loaded)] {
        loadSoundModule();
        if (loaded) QMetaObject::invokeMethod(QCoreApplication::instance(), loaded, Qt::QueuedConnection);
    });
}

}  // namespace tessary
