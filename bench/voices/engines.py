"""The speech engines the bench compares, each giving (float samples, sample rate) for a word."""

from __future__ import annotations

import ctypes
import os
import subprocess
import tempfile

import numpy as np

from voices import encode

# --- the app's on-device speech: libespeak-ng called as platform/audio/EspeakEngine.cpp does ---

AUDIO_OUTPUT_SYNCHRONOUS = 2
ESPEAK_INITIALIZE_DONT_EXIT = 0x8000
ESPEAK_RATE = 1
POS_CHARACTER = 1
ESPEAK_CHARS_UTF8 = 1
APP_RATE = 175  # speechRateFor(kDefaultOutputVolume = 0.5): espeak-ng's normal speed
# speechLanguageFor("UK"/"US"); SpeechVoices speaks "en-us" with flite's rms voice (ondevice_us
# below), espeak-ng only where flite is missing.
APP_LANGUAGES = {"ondevice_uk": "en-gb-x-rp", "ondevice_us": "en-us"}
APP_FLITE_VOICE = "rms"


class _Voice(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("languages", ctypes.c_char_p), ("identifier", ctypes.c_char_p),
                ("gender", ctypes.c_ubyte), ("age", ctypes.c_ubyte), ("variant", ctypes.c_ubyte),
                ("xx1", ctypes.c_ubyte), ("score", ctypes.c_int), ("spare", ctypes.c_void_p)]


_SYNTH_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_short), ctypes.c_int, ctypes.c_void_p)


class OnDevice:
    def __init__(self):
        self.lib = ctypes.CDLL("libespeak-ng.so.1")
        self.rate = self.lib.espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, None, ESPEAK_INITIALIZE_DONT_EXIT)
        if self.rate <= 0:
            raise RuntimeError("libespeak-ng did not start")
        self._samples: list[np.ndarray] = []

        def collect(wav, count, events):
            if wav and count > 0:
                self._samples.append(np.ctypeslib.as_array(wav, shape=(count,)).copy())
            return 0

        self._callback = _SYNTH_CALLBACK(collect)  # kept alive as long as the engine
        self.lib.espeak_SetSynthCallback(self._callback)

    def speak(self, word: str, language: str) -> tuple[np.ndarray, int]:
        wanted = _Voice()
        wanted.languages = language.encode()
        if self.lib.espeak_SetVoiceByProperties(ctypes.byref(wanted)) != 0:
            wanted.languages = b"en"
            self.lib.espeak_SetVoiceByProperties(ctypes.byref(wanted))
        self.lib.espeak_SetParameter(ESPEAK_RATE, APP_RATE, 0)
        self._samples = []
        text = word.encode()
        result = self.lib.espeak_Synth(text, len(text) + 1, 0, POS_CHARACTER, 0, ESPEAK_CHARS_UTF8, None, None)
        if result != 0 or not self._samples:
            raise RuntimeError(f"espeak_Synth failed for {word!r}")
        return np.concatenate(self._samples).astype(np.float32) / 32768.0, self.rate


# --- command-line engines ---

def _wav_from(command: list[str], text: str | None = None) -> tuple[np.ndarray, int]:
    with tempfile.TemporaryDirectory(prefix="tessary-bench-") as folder:
        out = os.path.join(folder, "out.wav")
        done = subprocess.run([part.replace("{out}", out) for part in command], input=(text or "").encode(),
                              capture_output=True, check=False)
        if done.returncode != 0 or not os.path.exists(out):
            raise RuntimeError(f"{command[0]} failed: {done.stderr.decode(errors='replace')[:200]}")
        with open(out, "rb") as f:
            return encode.read_wav(f.read())


def flite(word: str, voice: str) -> tuple[np.ndarray, int]:
    return _wav_from(["flite", "-voice", voice, "-t", word, "-o", "{out}"])


def festival_hts(word: str) -> tuple[np.ndarray, int]:
    return _wav_from(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-o", "{out}"], word)


# --- the bench's engines by name ---

PIPER = {"piper_uk": ("uk_voice_b64", "cori-high", "en-gb-x-rp"),
         "piper_us_ljspeech": ("us_voice_b64", "ljspeech-medium", "en-us"),
         "piper_us_john": ("us_voice_b64", "john-medium", "en-us")}
ESPEAK_COMMAND = {"espeak_uk": "en-gb-x-rp", "espeak_us": "en-us"}
FLITE = {f"flite_{v}": v for v in ("kal", "slt", "rms", "awb")}
EXTRA = [*FLITE, "festival_slt_hts"]
MAIN = [*PIPER, *ESPEAK_COMMAND, *APP_LANGUAGES]
