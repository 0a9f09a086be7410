"""One word in one voice: Piper's speech (espeak-ng's if Piper fails), trimmed, levelled, MP3."""

from __future__ import annotations

from dataclasses import dataclass

from . import cache, encode, piper_voice, shaping


def spoken_text(word: str) -> str:
    """What the voice is given: the word as a sentence, so it is said whole, in citation form.

    Without the full stop, a voice trained on sentences may mumble on a lone unstressed word.
    """
    return word if word.endswith((".", "!", "?")) else word + "."


@dataclass(frozen=True)
class Voice:
    """A catalogue field's voice: a Piper model and the espeak-ng voice that stands in for it."""

    field: str
    model: piper_voice.ModelRef
    fallback: str
    onnx_path: str = ""
    config_path: str = ""
    digest: str = ""

    @property
    def voice_id(self) -> str:
        return f"{self.model.repo}/{self.model.path}@sha256:{self.digest[:16]}+{self.fallback}"


def resolve(field: str, model: piper_voice.ModelRef, fallback: str) -> Voice:
    """The voice with its model downloaded and identified by content."""
    onnx_path, config_path = piper_voice.download(model)
    return Voice(field, model, fallback, onnx_path, config_path, piper_voice.file_digest(onnx_path, config_path))


_loaded: dict[str, piper_voice.SeededPiper] = {}


def piper_for(voice: Voice) -> piper_voice.SeededPiper:
    """This process's one instance of the voice, loaded on first use."""
    if voice.voice_id not in _loaded:
        _loaded[voice.voice_id] = piper_voice.SeededPiper(voice.onnx_path, voice.config_path, voice.voice_id)
    return _loaded[voice.voice_id]


# A take whose sound lasts longer than this is taken for the babble these models sometimes make
# of a short text, and synthesised again with other noise.
TAKE_SECONDS_BASE = 0.5
TAKE_SECONDS_PER_PHONEME = 0.12
TAKES = 3
TAKE_SETTINGS = f"takes={TAKES},{TAKE_SECONDS_BASE}+{TAKE_SECONDS_PER_PHONEME}/phoneme"


def sound_seconds(samples, rate: int) -> float | None:
    bounds = shaping.sound_bounds(samples, rate)
    return None if bounds is None else (bounds[1] - bounds[0]) / rate


def piper_take(piper: piper_voice.SeededPiper, text: str):
    """The first take of plausible length, else the shortest; None when every take is silent."""
    limit = TAKE_SECONDS_BASE + TAKE_SECONDS_PER_PHONEME * piper.phoneme_count(text)
    best, best_seconds = None, None
    for attempt in range(TAKES):
        samples = piper.synthesise(text, attempt)
        seconds = sound_seconds(samples, piper.sample_rate)
        if seconds is None:
            continue
        if seconds <= limit:
            return samples
        if best_seconds is None or seconds < best_seconds:
            best, best_seconds = samples, seconds
    return best


def synthesise(voice: Voice, word: str):
    """(samples, rate, engine): Piper's speech, or espeak-ng's when Piper fails or is silent."""
    try:
        piper = piper_for(voice)
        samples = piper_take(piper, spoken_text(word))
        if samples is not None:
            return samples, piper.sample_rate, "piper"
    except Exception:  # any Piper failure falls back to espeak-ng; the stage names the word
        pass
    samples, rate = encode.espeak(word, voice.fallback)
    return samples, rate, "espeak"


def finish(samples, rate: int, encoding: encode.Encoding = encode.DEFAULT_ENCODING) -> bytes:
    """Trimmed, levelled and encoded; raises when there is no sound at all."""
    shaped = shaping.shape(samples, rate)
    if not len(shaped):
        raise RuntimeError("no sound")
    return encode.encode_mp3(shaped, rate, encoding)


# A pool worker's voices, cache and encoding, set once when it starts.
_voices: dict[str, Voice] = {}
_store: cache.Cache | None = None
_encoding = encode.DEFAULT_ENCODING


def start_worker(voices: dict[str, Voice], folder: str, encoding: encode.Encoding) -> None:
    global _voices, _store, _encoding
    _voices, _store, _encoding = voices, cache.Cache(folder), encoding


def kept_or_synthesised(store: cache.Cache, voice: Voice, word: str):
    """(samples, rate, engine, synthesised now): the kept synthesis, or a new one, then kept."""
    digest = cache.key(f"{voice.voice_id};{TAKE_SETTINGS}", spoken_text(word))
    kept = store.get(digest)
    if kept is not None:
        return (*kept, False)
    samples, rate, source = synthesise(voice, word)
    store.put(digest, samples, rate, source)
    return cache.quantise(samples), rate, source, True  # as a later run will read it back


def work(job: tuple[str, list[str]]) -> list[tuple[str, str, bytes, str, bool]]:
    """(field, word, MP3, engine, synthesised now) for each word of a (field, words) job."""
    field, words = job
    voice = _voices[field]
    out = []
    for word in words:
        samples, rate, source, fresh = kept_or_synthesised(_store, voice, word)
        out.append((field, word, finish(samples, rate, _encoding), source, fresh))
    return out
