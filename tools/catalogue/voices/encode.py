"""MP3 encoding with lame, and espeak-ng speech for the words a neural voice fails on."""

from __future__ import annotations

import io
import os
import subprocess
import tempfile
import wave
from dataclasses import dataclass

import numpy as np

from . import shaping


@dataclass(frozen=True)
class Encoding:
    """A mono MP3 at an average bitrate and a sample rate.

    Average, not constant, bitrate: at these low rates lame has no room for its Info frame in a
    constant-bitrate stream, and without it a player cannot drop the codec's delay and padding
    (about 50 ms of silence at the start).
    """

    bitrate_kbps: int = 32
    sample_rate: int = 22050
    quality: int = 2  # lame's -q: its slower, more careful search

    def key(self) -> str:
        return f"mp3:abr{self.bitrate_kbps}k:{self.sample_rate}:q{self.quality}"

    def options(self) -> list[str]:
        return ["--abr", str(self.bitrate_kbps), "-q", str(self.quality), "--resample", _khz(self.sample_rate)]


DEFAULT_ENCODING = Encoding()


def _khz(rate: int) -> str:
    return f"{rate / 1000:g}"


def encode_mp3(samples: np.ndarray, rate: int, encoding: Encoding = DEFAULT_ENCODING) -> bytes:
    """The samples (float, mono, at `rate`) as MP3 bytes; raises on a lame failure.

    lame writes to a file, not a pipe, so that it can go back and fill in its Info frame: the
    encoder delay and padding in it let the player drop the silence the codec adds at both ends.
    """
    with tempfile.TemporaryDirectory(prefix="tessary-voices-") as folder:
        out = os.path.join(folder, "word.mp3")
        command = ["lame", "--quiet", "-r", "-s", _khz(rate), "--bitwidth", "16", "--signed", "--little-endian",
                   "-m", "m", *encoding.options(), "--noreplaygain", "-", out]
        done = subprocess.run(command, input=shaping.to_pcm16(samples), capture_output=True, check=False)
        data = b""
        if done.returncode == 0 and os.path.exists(out):
            with open(out, "rb") as f:
                data = f.read()
    if not data:
        raise RuntimeError(f"lame failed ({done.returncode}): {done.stderr.decode(errors='replace').strip()}")
    return data


def decode_mp3(data: bytes) -> tuple[np.ndarray, int]:
    """Float samples and rate of MP3 bytes, decoded as the app does: libmpg123 (its mpg123
    command), gapless, so without the codec's delay and padding."""
    with tempfile.TemporaryDirectory(prefix="tessary-voices-") as folder:
        mp3, wav = os.path.join(folder, "in.mp3"), os.path.join(folder, "out.wav")
        with open(mp3, "wb") as f:
            f.write(data)
        subprocess.run(["mpg123", "-q", "-w", wav, mp3], capture_output=True, check=True)
        with open(wav, "rb") as f:
            return read_wav(f.read())


def read_wav(data: bytes) -> tuple[np.ndarray, int]:
    """Mono float samples of 16-bit WAV bytes (a stream's unknown length is read to the end)."""
    with wave.open(io.BytesIO(data)) as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        frames = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError(f"expected 16-bit WAV, got {8 * width}-bit")
    header = data.find(b"data")
    if header >= 0 and len(frames) == 0:
        frames = data[header + 8:]
    samples = np.frombuffer(frames[: len(frames) // 2 * 2], dtype="<i2").astype(np.float32) / 32768.0
    if channels > 1:
        samples = samples[: len(samples) // channels * channels].reshape(-1, channels).mean(axis=1)
    return samples, rate


def espeak(word: str, voice: str, rate_wpm: int = 175) -> tuple[np.ndarray, int]:
    """espeak-ng's speech of the word (text on standard input, so no word is read as an option)."""
    done = subprocess.run(["espeak-ng", "-v", voice, "-s", str(rate_wpm), "--stdout"], input=word.encode(),
                          capture_output=True, check=False)
    if done.returncode != 0 or not done.stdout:
        raise RuntimeError(f"espeak-ng -v {voice} failed: {done.stderr.decode(errors='replace').strip()}")
    return read_wav(done.stdout)
