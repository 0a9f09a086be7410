/*
 * Reads the system's playback level through ALSA's simple mixer interface. Each call opens a
 * mixer, loads its controls, tries one control name and then a second, and closes the mixer on
 * return, so no handle is kept between calls. A failed step on the way to the controls gives an
 * empty result.
 */
#include "platform/audio/SystemVolume.h"

#include <alsa/asoundlib.h>

#include <memory>

namespace tessary {

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// libasound prints its failures to stderr (many lines on a machine without a sound card); a
// volume we cannot read is not worth a word, so they are muted while we look.
class QuietAlsa {
public:
    // The handler is shared by the whole process, so the previous one is kept to be put back.
    QuietAlsa() : previous_(snd_lib_error) { snd_lib_error_set_handler(ignoreAlsaError); }
    ~QuietAlsa() { snd_lib_error_set_handler(previous_); }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    snd_lib_error_handler_t previous_;
};

struct MixerCloser {
    void operator()(snd_mixer_t* mixer) const { snd_mixer_close(mixer); }
};

std::optional<double> playbackVolume(snd_mixer_t* mixer, const char* name) {
    snd_mixer_selem_id_t* id = nullptr;
    snd_mixer_selem_id_alloca(&id);
    snd_mixer_selem_id_set_index(id, 0);
    snd_mixer_selem_id_set_name(id, name);
    snd_mixer_elem_t* element = snd_mixer_find_selem(mixer, id);
    if (!element || !snd_mixer_selem_has_playback_volume(element)) return std::nullopt;

    long low = 0;
    long high = 0;
    // An empty range is refused because the scaling below divides by its width.
    if (snd_mixer_selem_get_playback_volume_range(element, &low, &high) < 0 || high <= low) return std::nullopt;
    double sum = 0;
    int channels = 0;
    for (int c = 0; c <= SND_MIXER_SCHN_LAST; ++c) {
        const auto channel = static_cast<snd_mixer_selem_channel_id_t>(c);
        if (!snd_mixer_selem_has_playback_channel(element, channel)) continue;
        long value = 0;
        if (snd_mixer_selem_get_playback_volume(element, channel, &value) < 0) continue;
        // In a range of 0 to 80, a value of 60 adds 0.75.
        sum += static_cast<double>(value - low) / static_cast<double>(high - low);
        ++channels;
    }
    if (channels == 0) return std::nullopt;
    return sum / channels;
}

}  // namespace

std::optional<double> readSystemOutputVolume() {
    // Declared before the mixer, so it is destroyed after it and messages from closing are muted
    // too.
    const QuietAlsa quiet;
    snd_mixer_t* raw = nullptr;
    if (snd_mixer_open(&raw, 0) < 0 || !raw) return std::nullopt;
    std::unique_ptr<snd_mixer_t, MixerCloser> mixer(raw);
    if (snd_mixer_attach(raw, "default") < 0) return std::nullopt;
    if (snd_mixer_selem_register(raw, nullptr, nullptr) < 0) return std::nullopt;
    if (snd_mixer_load(raw) < 0) return std::nullopt;
    if (auto master = playbackVolume(raw, "Master")) return master;
    return playbackVolume(raw, "PCM");
}

}  // namespace tessary
