/*
 * Checks an output that accepts streams before the real one exists. Streams played early wait,
 * start in the order they were asked for once arrive() brings an output, and fail if it brings
 * none. Small constant tones identify the streams in the capture, so their order and absence can
 * be read from the first samples.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/CapturingPcmOutput.h"
#include "platform/audio/DeferredPcmOutput.h"

using namespace tessary;

namespace {

// A few samples of one value, so a capture shows which source it came from.
class Tone final : public PcmSource {
public:
    explicit Tone(std::int16_t value) : value_(value) {}
    PcmFormat format() const override { return {8000, 1}; }
    std::size_t read(std::span<std::int16_t> out) override {
        const std::size_t n = std::min(out.size(), left_);
        std::fill_n(out.begin(), n, value_);
        left_ -= n;
        return n;
    }
    bool exhausted() const override { return left_ == 0; }

private:
    std::int16_t value_;
    // Finite, so a reader that goes on until the source is exhausted comes to an end.
    std::size_t left_ = 16;
};

std::vector<std::int16_t> firstSamples(const std::vector<CapturingPcmOutput::Capture>& captures) {
    std::vector<std::int16_t> out;
    // -1 marks a capture without samples; none of the tones has that value.
    for (const auto& capture : captures) out.push_back(capture.samples.empty() ? -1 : capture.samples.front());
    return out;
}

TEST(DeferredPcmOutput, StreamsAskedForEarlyStartOnArrivalInOrder) {
    // Counts the calls of the wait callback: the first early stream triggers it, and later ones do
    // not repeat it.
    int waits = 0;
    DeferredPcmOutput deferred([&] { ++waits; });
    auto first = deferred.play(std::make_shared<Tone>(1));
    auto dropped = deferred.play(std::make_shared<Tone>(2));
    auto third = deferred.play(std::make_shared<Tone>(3));
    ASSERT_TRUE(first && dropped && third);
    EXPECT_FALSE(first->failed());
    first->resume();  // nothing to resume yet; harmless
    dropped.reset();  // replaced before the output came: never sounds
    EXPECT_EQ(waits, 1);

    auto real = std::make_unique<CapturingPcmOutput>();
    // Kept because arrive() takes ownership, and the captures are read afterwards.
    CapturingPcmOutput* capturing = real.get();
    deferred.arrive(std::move(real));
    EXPECT_TRUE(deferred.arrived());
    EXPECT_EQ(firstSamples(capturing->captures()), (std::vector<std::int16_t>{1, 3}));
    EXPECT_FALSE(first->failed());

    // From now on, straight through; a second arrival changes nothing.
    auto later = deferred.play(std::make_shared<Tone>(4));
    ASSERT_TRUE(later);
    deferred.arrive(nullptr);
    EXPECT_EQ(firstSamples(capturing->captures()), (std::vector<std::int16_t>{1, 3, 4}));
    third.reset();
    // Index 1 is tone 3, as the dropped tone 2 never got a capture. Letting go of the handle stops
    // the stream.
    EXPECT_TRUE(capturing->captures().at(1).stopped);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(deferred.play(nullptr), nullptr);
}

TEST(DeferredPcmOutput, WithoutAnOutputStreamsFailAndNothingPlays) {
    {
        DeferredPcmOutput deferred;
        auto waiting = deferred.play(std::make_shared<Tone>(1));
        ASSERT_TRUE(waiting);
        // Null is the answer that there will be no output: streams already waiting fail, and later
        // plays return null at once.
        deferred.arrive(nullptr);
        EXPECT_TRUE(waiting->failed());
        waiting->resume();
        EXPECT_EQ(deferred.play(std::make_shared<Tone>(2)), nullptr);
        // A real output arriving late is not taken: the first answer stands.
        deferred.arrive(std::make_unique<CapturingPcmOutput>());
        EXPECT_EQ(deferred.play(std::make_shared<Tone>(3)), nullptr);
    }
    {
        // The output goes before anything arrives: its streams fail, and outlive it safely.
        auto deferred = std::make_unique<DeferredPcmOutput>();
        auto waiting = deferred->play(std::make_shared<Tone>(1));
        // The handle stays with the caller, so it has to report failure and accept resume() after
        // its output is gone.
        deferred.reset();
        EXPECT_TRUE(waiting->failed());
        waiting->resume();
    }
}

TEST(DeferredPcmOutput, AnOutputArrivingFromTheFirstWaitPlaysThatStream) {
    auto real = std::make_unique<CapturingPcmOutput>();
    CapturingPcmOutput* capturing = real.get();
    // The callback needs the object it is being passed to, so it goes through a pointer that is
    // filled in before play() can call it. The output then arrives while play() is still running,
    // and the stream must start exactly once.
    DeferredPcmOutput* self = nullptr;
    DeferredPcmOutput deferred([&] { self->arrive(std::move(real)); });
    self = &deferred;
    auto stream = deferred.play(std::make_shared<Tone>(7));
    ASSERT_TRUE(stream);
    EXPECT_FALSE(stream->failed());
    EXPECT_EQ(firstSamples(capturing->captures()), (std::vector<std::int16_t>{7}));
}

}  // namespace
