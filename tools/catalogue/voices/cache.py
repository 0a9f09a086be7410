"""Syntheses kept on disk by voice and text, so a rebuild synthesises only what changed.

What is kept is the engine's own output (16-bit PCM, zlib-compressed), before trimming,
levelling and encoding: those are quick, and a change to them needs no new synthesis.
"""

from __future__ import annotations

import hashlib
import json
import os
import struct
import tempfile
import zlib

import numpy as np

FORMAT = 2  # raise when a change to the synthesis code, not to its inputs, changes the sound
MAGIC = b"TSV1"


def default_folder() -> str:
    return os.path.join(os.path.expanduser("~"), ".cache", "tessary-catalogue", "voices")


def key(voice_id: str, text: str) -> str:
    """Hex digest of what a synthesis depends on: the model (by content) and the text."""
    return hashlib.sha256(json.dumps([FORMAT, voice_id, text]).encode()).hexdigest()


def _pcm16(samples: np.ndarray) -> np.ndarray:
    return np.round(np.clip(np.asarray(samples, dtype=np.float64), -1, 1) * 32767).astype("<i2")


def quantise(samples: np.ndarray) -> np.ndarray:
    """The samples as they come back from the cache."""
    return _pcm16(samples).astype(np.float32) / 32767.0


def pack(samples: np.ndarray, rate: int, source: str) -> bytes:
    pcm = _pcm16(samples).tobytes()
    name = source.encode()
    return MAGIC + struct.pack("<IB", rate, len(name)) + name + zlib.compress(pcm, 6)


def unpack(data: bytes) -> tuple[np.ndarray, int, str]:
    if data[:4] != MAGIC:
        raise ValueError("not a kept synthesis")
    rate, length = struct.unpack_from("<IB", data, 4)
    source = data[9:9 + length].decode()
    pcm = zlib.decompress(data[9 + length:])
    return np.frombuffer(pcm, dtype="<i2").astype(np.float32) / 32767.0, rate, source


class Cache:
    def __init__(self, folder: str):
        self.folder = folder

    def _path(self, digest: str) -> str:
        return os.path.join(self.folder, digest[:2], digest + ".pcm.z")

    def get(self, digest: str) -> tuple[np.ndarray, int, str] | None:
        """Samples, rate and engine ("piper" or "espeak") of a kept synthesis, if any."""
        try:
            with open(self._path(digest), "rb") as f:
                return unpack(f.read())
        except (FileNotFoundError, ValueError, zlib.error, struct.error):
            return None

    def put(self, digest: str, samples: np.ndarray, rate: int, source: str) -> None:
        """Written whole or not at all, so a stopped run leaves no half file behind."""
        path = self._path(digest)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        fd, temporary = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".part-")
        try:
            with os.fdopen(fd, "wb") as f:
                f.write(pack(samples, rate, source))
            os.replace(temporary, path)
        except BaseException:
            if os.path.exists(temporary):
                os.unlink(temporary)
            raise
