#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessary {

// Interleaved signed 16-bit PCM.
struct PcmFormat {
    int sampleRate = 0;
    int channels = 0;
    friend bool operator==(const PcmFormat&, const PcmFormat&) = default;
};

// Where an output pulls its samples from, always on the main thread.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual PcmFormat format() const = 0;
    // Copies up to out.size() samples (whole frames) and returns how many; 0 when none are ready.
    virtual std::size_t read(std::span<std::int16_t> out) = 0;
    // Nothing is ready and nothing more will come unless the output is told to resume.
    virtual bool exhausted() const = 0;
};

}  // namespace tessary
