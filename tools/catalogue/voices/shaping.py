"""Trimming and levelling of a mono recording held as float samples in [-1, 1]."""

from __future__ import annotations

import numpy as np

FRAME_SECONDS = 0.010       # loudness is judged over 10 ms frames
SILENCE_DB = -45.0          # a frame this far below the loudest one is silence
ABSOLUTE_SILENCE_DB = -65.0  # and so is any frame below this, however quiet the word
LEAD_SECONDS = 0.020        # margin kept before the first sound
TAIL_SECONDS = 0.050        # and after the last one, where a final consonant fades
FADE_SECONDS = 0.005        # within the margins, so the cut ends do not click
GATE_DB = -30.0             # frames counted in the loudness, below the loudest one
TARGET_DB = -20.0           # the loudness every recording is brought to (dBFS RMS)
CEILING_DB = -1.0           # no sample above this, leaving room for the MP3 encoder
LIMITER_SECONDS = 0.003     # the limiter's look-ahead and release


def db_to_amplitude(db: float) -> float:
    return float(10.0 ** (db / 20.0))


def frame_rms(samples: np.ndarray, rate: int) -> np.ndarray:
    """RMS of each whole or final partial frame."""
    size = max(1, int(round(FRAME_SECONDS * rate)))
    count = -(-len(samples) // size)
    padded = np.zeros(count * size, dtype=np.float64)
    padded[: len(samples)] = samples
    frames = padded.reshape(count, size)
    lengths = np.full(count, size, dtype=np.float64)
    if count:
        lengths[-1] = len(samples) - (count - 1) * size
    return np.sqrt((frames ** 2).sum(axis=1) / lengths)


def sound_bounds(samples: np.ndarray, rate: int) -> tuple[int, int] | None:
    """First and one-past-last sample of the frames that are not silence; None if all are."""
    rms = frame_rms(samples, rate)
    if not len(rms):
        return None
    threshold = max(rms.max() * db_to_amplitude(SILENCE_DB), db_to_amplitude(ABSOLUTE_SILENCE_DB))
    loud = np.flatnonzero(rms >= threshold)
    if not len(loud):
        return None
    size = max(1, int(round(FRAME_SECONDS * rate)))
    return int(loud[0]) * size, min(len(samples), (int(loud[-1]) + 1) * size)


def trim(samples: np.ndarray, rate: int) -> np.ndarray:
    """The sound with its leading and trailing silence cut down to short faded margins."""
    bounds = sound_bounds(samples, rate)
    if bounds is None:
        return np.zeros(0, dtype=np.float32)
    start = max(0, bounds[0] - int(round(LEAD_SECONDS * rate)))
    end = min(len(samples), bounds[1] + int(round(TAIL_SECONDS * rate)))
    out = np.array(samples[start:end], dtype=np.float32)
    # Fades only over the part of each margin that is silence, never over the sound itself.
    fade = int(round(FADE_SECONDS * rate))
    head = min(fade, bounds[0] - start)
    tail = min(fade, end - bounds[1])
    if head > 0:
        out[:head] *= _ramp(head)
    if tail > 0:
        out[len(out) - tail:] *= _ramp(tail)[::-1]
    return out


def _ramp(n: int) -> np.ndarray:
    return (0.5 - 0.5 * np.cos(np.pi * (np.arange(n) + 0.5) / n)).astype(np.float32)


def active_rms(samples: np.ndarray, rate: int) -> float:
    """RMS over the frames within GATE_DB of the loudest, so pauses do not lower it."""
    rms = frame_rms(samples, rate)
    if not len(rms) or rms.max() <= 0:
        return 0.0
    gated = rms[rms >= rms.max() * db_to_amplitude(GATE_DB)]
    return float(np.sqrt(np.mean(gated ** 2)))


def limit(samples: np.ndarray, rate: int, ceiling: float) -> np.ndarray:
    """Look-ahead peak limiter: a smooth gain that keeps every sample within the ceiling.

    The gain each sample needs is taken as a running minimum over a window, then averaged over
    the same window: every average then includes only minima of windows that contain the sample,
    so the gain never exceeds what that sample needs, and it moves smoothly.
    """
    x = np.asarray(samples, dtype=np.float64)
    if not len(x):
        return x.astype(np.float32)
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(x), 1e-12))
    if need.min() >= 1.0:
        return x.astype(np.float32)
    w = max(1, int(round(LIMITER_SECONDS * rate)))
    padded = np.pad(need, 2 * w, constant_values=1.0)
    minima = np.lib.stride_tricks.sliding_window_view(padded, 2 * w + 1).min(axis=1)
    gain = np.lib.stride_tricks.sliding_window_view(minima, 2 * w + 1).mean(axis=1)
    gain = np.minimum(gain, need)  # rounding in the mean must not let a peak through
    return (x * gain).astype(np.float32)


def level(samples: np.ndarray, rate: int, target_db: float = TARGET_DB, ceiling_db: float = CEILING_DB) -> np.ndarray:
    """The sound brought to the target loudness, its peaks limited to the ceiling."""
    loudness = active_rms(samples, rate)
    if loudness <= 0:
        return np.zeros(len(samples), dtype=np.float32)
    gained = np.asarray(samples, dtype=np.float64) * (db_to_amplitude(target_db) / loudness)
    return limit(gained, rate, db_to_amplitude(ceiling_db))


def shape(samples: np.ndarray, rate: int) -> np.ndarray:
    """Trimmed and levelled; empty when there is no sound."""
    return level(trim(samples, rate), rate)


def to_pcm16(samples: np.ndarray) -> bytes:
    """Little-endian 16-bit PCM, rounded (no dither, so the same samples give the same bytes)."""
    clipped = np.clip(np.asarray(samples, dtype=np.float64), -1.0, 1.0)
    return np.round(clipped * 32767.0).astype("<i2").tobytes()


def from_pcm16(data: bytes) -> np.ndarray:
    return np.frombuffer(data, dtype="<i2").astype(np.float32) / 32768.0
