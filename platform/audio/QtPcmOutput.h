#pragma once

#include "platform/audio/PcmOutput.h"

namespace tessary {

// Sound through Qt Multimedia: each stream is a QAudioSink on the default output device in push
// mode, fed on the main thread from its source by a timer that runs only while there is
// something to write. Without a device, play() gives nothing; a device lost mid-stream marks the
// stream failed. Neither is reported.
class QtPcmOutput final : public PcmOutput {
public:
    std::unique_ptr<PcmStream> play(std::shared_ptr<PcmSource> source) override;
};

}  // namespace tessary
