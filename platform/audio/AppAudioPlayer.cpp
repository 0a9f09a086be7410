#include "platform/audio/AppAudioPlayer.h"

#include <QCoreApplication>
#include <QObject>

#include <system_error>

#include "platform/audio/AudioSession.h"
#include "platform/audio/DeferredPcmOutput.h"
#include "platform/audio/SoundModule.h"
#include "platform/threads/BackgroundPriority.h"
#include "platform/threads/BackgroundQueue.h"
#include "platform/threads/SideThread.h"

namespace tessary {

namespace {

void settle(const std::weak_ptr<DeferredPcmOutput>& weak, const SoundBackend* sound) {
    const auto output = weak.lock();
    if (output && !output->arrived()) output->arrive(sound ? sound->makeOutput() : nullptr);
}

using Loaded = std::function<void(const SoundBackend*)>;

// The sound module's load on a thread of its own, started on another core than the window's:
// a thread of Qt's pool starts on its starter's core on some kernels, where, started right
// after the first paint, it took the window's thread's turn for up to 4 ms. At a lowered
// priority, as the catalogue's worker, which is reading the words for the first card then.
// Runs `then` on the main thread once the module is in, and goes; a child of the application,
// which waits for the load if it quits first.
class SoundModuleLoad final : public QObject {
public:
    explicit SoundModuleLoad(const Loaded& then)
        : QObject(QCoreApplication::instance()), then_(then), thread_([this] {
              lowerCurrentThreadPriority();
              const SoundBackend* sound = loadSoundModule();
              QMetaObject::invokeMethod(
                  this, [this, sound] { finish(sound); }, Qt::QueuedConnection);
          }) {}

private:
    void finish(const SoundBackend* sound) {
        deleteLater();
        if (then_) then_(sound);
    }

    Loaded then_;
    SideThread thread_;  // last: started once the rest is made, joined first
};

// Loads the module off the main thread, then runs `then` on it; in place when no thread starts.
void loadAside(const Loaded& then) {
    try {
        new SoundModuleLoad(then);  // owned by the application
    } catch (const std::system_error&) {
        then(loadSoundModule());
    }
}

// Gives the output the module's, now if it is loaded, else on the main thread once it is.
void settleWhenLoaded(const std::weak_ptr<DeferredPcmOutput>& weak) {
    if (const SoundBackend* sound = loadedSoundModule()) return settle(weak, sound);
    loadAside([weak](const SoundBackend* sound) { settle(weak, sound); });
}

// Runs jobs on one worker, started by the first job, and each one's `done` on the main thread
// after it. Without a thread to be had, both run at once.
TSAudioPlayer::Aside decodeAside() {
    auto queue = std::make_shared<std::unique_ptr<BackgroundQueue>>();
    return [queue](std::function<void()> job, std::function<void()> done) {
        try {
            if (!*queue) *queue = std::make_unique<BackgroundQueue>();
        } catch (const std::system_error&) {
            job();
            return done();
        }
        (*queue)->post([job = std::move(job), done = std::move(done)]() mutable {
            job();
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(done), Qt::QueuedConnection);
        });
    };
}

}  // namespace

std::unique_ptr<TSAudioPlayer> makeAppAudioPlayer(StartSoundLoad startLoad,
                                                  std::function<void(const TSAudioPlayer::Settled&)> onSettled) {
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
    environment.aside = decodeAside();
    environment.onSettled = std::move(onSettled);
    return std::make_unique<TSAudioPlayer>(std::move(environment));
}

void preloadSoundModule(std::function<void()> loaded) {
    if (loadedSoundModule()) {
        if (loaded) loaded();
        return;
    }
    loadAside([loaded = std::move(loaded)](const SoundBackend*) {
        if (loaded) loaded();
    });
}

}  // namespace tessary
