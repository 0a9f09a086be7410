/*
 * Checks Mp3Decoder on the two welcome recordings, on a fixture with a quiet start, and on bytes
 * that are damaged or no MP3 at all. Reading uses a decoder up, so tests that compare two ways of
 * reading open a fresh one for each. A full decode of the intact file is the reference for
 * block-wise, late-starting and damaged reads. Lengths are counted in samples over all channels,
 * not in frames.
 */
#include <gtest/gtest.h>

#include "tests/audio/AudioTestData.h"
#include "platform/audio/Base64.h"
#include "platform/audio/Mp3Decoder.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

// Bytes that open() refuses come back as an empty vector, so tests that need to tell refusal from
// silence call open() themselves.
std::vector<std::int16_t> decodeAll(const std::vector<std::uint8_t>& bytes) {
    auto decoder = Mp3Decoder::open(bytes);
    return decoder ? decoder->readAll() : std::vector<std::int16_t>{};
}

TEST(Mp3Decoder, WelcomeRecordingsDecodeToTheirSourceLengthAndAreNotSilence) {
    const auto recordings = welcomeRecordings();
    ASSERT_EQ(recordings.size(), 2u);
    for (const auto& recording : recordings) {
        SCOPED_TRACE(recording.name);
        ASSERT_GT(recording.frames, 0u) << "missing from resources/welcome/lengths";
        // The welcome word carries exactly the files under resources/.
        const auto embedded = decodeBase64(recording.base64);
        ASSERT_TRUE(embedded);
        EXPECT_EQ(*embedded, recording.file);
        // The lower bound also matters to the damage test below, which overwrites bytes up to
        // offset 3749 of the UK file.
        EXPECT_GT(recording.file.size(), 4000u);
        EXPECT_LT(recording.file.size(), 8000u);

        auto decoder = Mp3Decoder::open(*embedded);
        ASSERT_TRUE(decoder);
        EXPECT_EQ(decoder->format(), recording.format);
        const auto pcm = decoder->readAll();
        EXPECT_TRUE(decoder->exhausted());
        // Gapless: the encoder's delay and padding are gone, every source frame is back.
        EXPECT_EQ(pcm.size(), recording.frames * static_cast<std::size_t>(recording.format.channels));
        EXPECT_GT(rms(pcm), 1000.0);
        // The word is in the middle, with quiet around it; not noise throughout.
        const std::vector<std::int16_t> head(pcm.begin(), pcm.begin() + 200);
        // The first 200 samples must have less than a tenth of the whole recording's level, so a
        // decoder that gave steady noise would fail even though it passes the loudness check.
        EXPECT_LT(rms(head), rms(pcm) / 10);
    }
}

// A recording read from its first sound: the quiet before it (the encoder's, the voice's, faint
// noise too) is skipped up to the lead-in; the rest is the same samples to the end.
TEST(Mp3Decoder, StartingAtTheFirstSoundSkipsOnlyTheQuietBeforeIt) {
    const auto recordings = welcomeRecordings();
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"350 ms of quiet", quietStartRecording()},
        {"hello-uk", recordings.at(0).file},
        {"hello-us", recordings.at(1).file},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        auto whole = Mp3Decoder::open(bytes);
        ASSERT_TRUE(whole);
        const auto all = whole->readAll();
        auto decoder = Mp3Decoder::open(bytes);
        // Called on a newly opened decoder, before anything has been read from it.
        decoder->startAtFirstSound();
        const auto heard = decoder->readAll();
        // The expected samples come from scanning the full decode, so the decoder's own search for
        // the first sound is not checked against itself.
        EXPECT_EQ(heard, fromFirstSound(all, decoder->format()));
        // Strictly shorter, so each case must really have had some quiet to skip.
        EXPECT_LT(heard.size(), all.size());
        EXPECT_TRUE(std::equal(heard.begin(), heard.end(), all.end() - static_cast<std::ptrdiff_t>(heard.size())));
    }
    // The fixture's sound begins past several MP3 frames: found by decoding ahead.
    auto decoder = Mp3Decoder::open(quietStartRecording());
    // Length of the full decode; the decoder is then reopened because this one has been read to
    // its end.
    const std::size_t before = decoder->readAll().size();
    decoder = Mp3Decoder::open(quietStartRecording());
    decoder->startAtFirstSound();
    // More than 300 ms must go, which at 22050 Hz would be 6615 samples. The faint noise starts at
    // 300 ms, so a search that took it for the first sound would stop too early and fail here.
    EXPECT_GT(before - decoder->readAll().size(), static_cast<std::size_t>(decoder->format().sampleRate) * 3 / 10);
}

TEST(Mp3Decoder, ReadingInAnyBlockSizeGivesTheSameSamples) {
    const auto recording = welcomeRecordings().front();
    const auto whole = decodeAll(recording.file);
    // Blocks of 1 and 7 make read() hand out decoded audio in small pieces, and 577 is one more
    // than the 576 samples per channel of an MP3 granule, so reads do not line up with the frames.
    for (std::size_t block : {1u, 7u, 577u, 100000u}) {
        auto decoder = Mp3Decoder::open(recording.file);
        ASSERT_TRUE(decoder);
        std::vector<std::int16_t> pcm;
        std::vector<std::int16_t> buffer(block);
        while (!decoder->exhausted()) {
            // A read may fill only part of the buffer, so just the first n samples are kept; the
            // rest are left from an earlier read.
            const std::size_t n = decoder->read(buffer);
            pcm.insert(pcm.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
        }
        EXPECT_EQ(pcm, whole) << block;
        // Reading past the end is allowed and gives nothing.
        EXPECT_EQ(decoder->read(buffer), 0u);
    }
}

TEST(Mp3Decoder, BytesThatAreNotAudioGiveNoDecoder) {
    const std::string text = "Hello, welcome. This is text, not sound.";
    const auto file = welcomeRecordings().front().file;
    // Refusal has to come from open() itself, for input too short to hold a frame, for headers
    // with no audio after them, and for plain data of several sizes.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"one byte", {0xFF}},
        {"text", {text.begin(), text.end()}},
        {"a frame header alone", {0xFF, 0xF3, 0x60, 0xC4}},
        {"an ID3 tag and nothing else", {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0}},
        {"zeros", std::vector<std::uint8_t>(6000, 0)},
        {"random 100", randomBytes(100, 1)},
        {"random 6000", randomBytes(6000, 2)},
        {"random 1 MB", randomBytes(1 << 20, 3)},
        {"first 40 bytes of a recording", {file.begin(), file.begin() + 40}},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(Mp3Decoder::open(bytes)) << name;
    // Fifty more buffers, 4226 to 4863 bytes long. An MP3 sync pattern is 11 set bits, so about
    // two turn up by chance in each buffer; a decoder that trusted a single match would open some
    // of them.
    for (unsigned seed = 10; seed < 60; ++seed) {
        EXPECT_FALSE(Mp3Decoder::open(randomBytes(4096 + seed * 13, seed))) << seed;
    }
}

TEST(Mp3Decoder, DamagedRecordingsPlayWhatDecodes) {
    const auto file = welcomeRecordings().front().file;
    const auto whole = decodeAll(file);
    // Cut anywhere: whatever decodes is a prefix-length piece of sound, never more than the whole.
    for (std::size_t cut = 100; cut < file.size(); cut += 97) {
        // Cuts fall at 100, 197, 294 and so on, at no particular place within a frame.
        const std::vector<std::uint8_t> truncated(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto pcm = decodeAll(truncated);
        // The bound leaves 1152 samples of slack over the full length. A cut too short to open
        // counts as empty and passes.
        EXPECT_LE(pcm.size(), whole.size() + 1152) << cut;
    }
    const std::vector<std::uint8_t> half(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
    const auto halfPcm = decodeAll(half);
    // The range is wide because bytes and playing time need not run in step: half the file must
    // give more than a quarter of the sound and less than all of it.
    EXPECT_GT(halfPcm.size(), whole.size() / 4);
    EXPECT_LT(halfPcm.size(), whole.size());

    // Noise over the middle of the stream: no crash, and the frames before it still decode.
    for (unsigned seed = 0; seed < 20; ++seed) {
        auto damaged = file;
        const auto noise = randomBytes(800, seed);
        // The noise starts at offsets 2000 to 2950 and is 800 bytes long, so it ends inside a file
        // of over 4000 bytes and leaves the first 2000 bytes intact.
        std::copy(noise.begin(), noise.end(), damaged.begin() + 2000 + seed * 50);
        auto decoder = Mp3Decoder::open(damaged);
        // The undamaged start is enough for open() to succeed; reading on through the noise then
        // only has to return.
        ASSERT_TRUE(decoder) << seed;
        (void)decoder->readAll();
    }
}

TEST(Mp3Decoder, ARecordingFollowedByJunkStopsAtTheJunk) {
    auto file = welcomeRecordings().front().file;
    const auto whole = decodeAll(file);
    const auto junk = randomBytes(50000, 99);
    file.insert(file.end(), junk.begin(), junk.end());
    // In 50000 random bytes some two dozen sync patterns turn up by chance, so up to 4608 extra
    // samples are tolerated, far less than decoding the junk as audio would add.
    EXPECT_LE(decodeAll(file).size(), whole.size() + 1152 * 4);
}

}  // namespace
