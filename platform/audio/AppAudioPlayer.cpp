#include "platform/audio/AppAudioPlayer.h"

#include <system_error>

#include "platform/audio/AudioSession.h"
#include "platform/audio/DeferredPcmOutput.h"
#include "platform/audio/SystemSound.h"
#include "platform/threads/BackgroundQueue.h"

namespace tessary {

namespace {

// Gives the output the system's, once.
void settle(const std::weak_ptr<DeferredPcmOutput>& weak) {
    const auto output = weak.lock();
    if (output && !output->arrived()) output->arrive(makeSystemOutput());
}

// Runs jobs on one worker, started by the first job, and each one's `done` on the main thread
// after it, unless the player has gone meanwhile. Without a thread to be had, both run at once.
TSAudioPlayer::Aside decodeAside() {
    auto queue = std::make_shared<std::unique_ptr<BackgroundQueue>>();
    return [queue](std::function<void()> job, std::function<void()> done) {
        try {
            if (!*queue) *queue = std::make_unique<BackgroundQueue>();
        } catch (const std::system_error&) {
            job();
            return done();
        }
        // The queue outlives the job it is running.
        (*queue)->post([job = std::move(job), done = std::move(done), worker = queue->get()]() mutable {
            job();
            worker->reply(std::move(done));
        });
    };
}

}  // namespace

std::unique_ptr<TSAudioPlayer> makeAppAudioPlayer(StartSoundLoad startLoad,
                                                  std::function<void(const TSAudioPlayer::Settled&)> onSettled) {
    // The output's hook needs a handle on the output itself, known only once it is made.
    auto self = std::make_shared<std::weak_ptr<DeferredPcmOutput>>();
    auto output = std::make_shared<DeferredPcmOutput>([self, startLoad = std::move(startLoad)] {
        auto load = [weak = *self] { settle(weak); };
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
        settle(weak);  // speech plays on the output at once
        return &systemSpeech();
    };
    environment.outputVolume = [] { return AudioSession::shared().outputVolume(); };
    environment.aside = decodeAside();
    environment.onSettled = std::move(onSettled);
    return std::make_unique<TSAudioPlayer>(std::move(environment));
}

}  // namespace tessary
