"""How well each speech engine's recording of a word is heard as that word.

A sample of catalogue words (fixed seed) is spoken by each engine and transcribed by a Whisper
model (greedy, English); the share of words transcribed as themselves is each engine's score.
Engines: the catalogue stage's Piper voices (UK cori-high; US ljspeech-medium and john-medium)
as the MP3s it writes; espeak-ng's en-gb-x-rp and en-us voices through the same trimming,
levelling and MP3 (the stage's fallback); the app's on-device speech as platform/audio speaks
when a word has no recording, played as it comes (UK: libespeak-ng, voice by language
"en-gb-x-rp", 175 words a minute; US: libflite's cmu_us_rms voice); and, with --extra,
flite's kal, slt, rms and awb voices and festival's HTS voice (cmu_us_slt_arctic_hts) as
on-device American candidates, as they come.
With --encodings, a smaller sample of Piper recordings is also encoded at other bitrates and
sample rates, and scored by size, spectral distance from the unencoded sound, and Whisper.

Usage: bench/voices/run [--words 500] [--seed N] [--asr openai/whisper-base] [--jobs 6]
                        [--extra] [--encodings 100] [--details FILE] [--engines A,B] [--pad S]
Last line: RESULT piper_uk=<share> piper_us=<share> espeak_uk=<share> espeak_us=<share>
           ondevice_uk=<share> ondevice_us=<share> bytes_per_recording=<mean MP3 bytes>
           seconds_per_recording=<mean MP3 duration>   (shares are fractions of 1; piper_us is
           the stage's default American voice)
"""

from __future__ import annotations

import argparse
import json
import multiprocessing
import os
import random
import re
import shutil
import sys
import time
from fractions import Fraction

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path[:0] = [HERE, os.path.join(REPO, "tools", "catalogue")]

import engines  # noqa: E402
from voices import __main__ as stage, cache, encode, piper_voice, render, shaping  # noqa: E402
from content.progress import Progress  # noqa: E402

ENCODINGS = [encode.Encoding(16, 16000), encode.Encoding(24, 16000), encode.Encoding(24, 22050),
             encode.Encoding(32, 22050), encode.Encoding(48, 22050)]


# ---------------------------------------------------------------- recordings (in worker processes)

_state: dict = {}


def _start(voices, cache_folder):
    _state.update(voices=voices, store=cache.Cache(cache_folder), ondevice=None)


def _stage_mp3(samples, rate, encoding):
    data = render.finish(samples, rate, encoding)
    decoded, decoded_rate = encode.decode_mp3(data)
    return decoded, decoded_rate, data


def record(job):
    """(engine, word) -> dict with the sound to transcribe, its rate, and the MP3's size if any."""
    name, word = job
    started = time.monotonic()
    out = {"engine": name, "word": word, "bytes": None, "source": None}
    try:
        if name in engines.PIPER or name.startswith("enc:"):
            engine = name.split(":")[-1] if name.startswith("enc:") else name
            samples, rate, source, _ = render.kept_or_synthesised(_state["store"], _state["voices"][engine], word)
            out["source"] = source
            if name.startswith("enc:"):
                encoding = ENCODINGS[int(name.split(":")[1])]
                reference = shaping.shape(samples, rate)
                sound, sound_rate, data = _stage_mp3(samples, rate, encoding)
                out["lsd"] = log_spectral_distance(reference, rate, sound, sound_rate)
            else:
                sound, sound_rate, data = _stage_mp3(samples, rate, encode.DEFAULT_ENCODING)
            out["bytes"] = len(data)
        elif name in engines.ESPEAK_COMMAND:
            samples, rate = encode.espeak(word, engines.ESPEAK_COMMAND[name])
            sound, sound_rate, data = _stage_mp3(samples, rate, encode.DEFAULT_ENCODING)
            out["bytes"] = len(data)
        elif name == "ondevice_us":  # the same libflite voice the app links
            sound, sound_rate = engines.flite(word, engines.APP_FLITE_VOICE)
        elif name in engines.APP_LANGUAGES:
            if _state["ondevice"] is None:
                _state["ondevice"] = engines.OnDevice()
            sound, sound_rate = _state["ondevice"].speak(word, engines.APP_LANGUAGES[name])
        elif name in engines.FLITE:
            sound, sound_rate = engines.flite(word, engines.FLITE[name])
        elif name == "festival_slt_hts":
            sound, sound_rate = engines.festival_hts(word)
        else:
            raise ValueError(name)
        out["seconds"] = len(sound) / sound_rate
        out["audio16k"] = to_16k(sound, sound_rate)
    except Exception as error:  # an engine that fails on a word scores it as not heard
        out["error"] = str(error)[:200]
        out["audio16k"] = None
    out["compute"] = time.monotonic() - started
    return out


def to_16k(samples, rate):
    from scipy.signal import resample_poly

    if rate == 16000:
        return np.asarray(samples, np.float32)
    ratio = Fraction(16000, rate).limit_denominator(1000)
    return resample_poly(samples, ratio.numerator, ratio.denominator).astype(np.float32)


def log_spectral_distance(reference, rate, decoded, decoded_rate):
    """RMS over frames of the dB difference of the power spectra, 0-8 kHz and 0-11 kHz, at the
    reference's rate, over the frames within 40 dB of the loudest (silence has no spectrum to keep)."""
    from scipy.signal import resample_poly

    if decoded_rate != rate:
        ratio = Fraction(rate, decoded_rate).limit_denominator(1000)
        decoded = resample_poly(decoded, ratio.numerator, ratio.denominator)
    n = min(len(reference), len(decoded))
    size, hop = 512, 256
    if n < size:
        return {}
    window = np.hanning(size)
    frames = range(0, n - size, hop)
    ref = np.array([np.abs(np.fft.rfft(reference[i:i + size] * window)) ** 2 for i in frames]) + 1e-10
    dec = np.array([np.abs(np.fft.rfft(decoded[i:i + size] * window)) ** 2 for i in frames]) + 1e-10
    energy = ref.sum(axis=1)
    keep = energy >= energy.max() * 1e-4
    freqs = np.fft.rfftfreq(size, 1 / rate)
    out = {}
    for label, top in (("8k", 8000), ("11k", 11025)):
        band = freqs <= top
        # Floors at -50 dB below each frame's peak, so bins that are inaudibly quiet do not count.
        floor = 10 * np.log10(ref[keep][:, band].max(axis=1, keepdims=True)) - 50
        diff = np.maximum(10 * np.log10(ref[keep][:, band]), floor) - np.maximum(10 * np.log10(dec[keep][:, band]), floor)
        out[label] = float(np.mean(np.sqrt(np.mean(diff ** 2, axis=1))))
    return out


# ---------------------------------------------------------------- transcription and scoring

class Whisper:
    def __init__(self, model_name: str, threads: int):
        import torch
        from transformers import WhisperForConditionalGeneration, WhisperProcessor
        from transformers.utils import logging

        logging.set_verbosity_error()  # its notes on generation settings, once per batch

        torch.set_num_threads(threads)
        self.torch = torch
        self.processor = WhisperProcessor.from_pretrained(model_name)
        self.model = WhisperForConditionalGeneration.from_pretrained(model_name).eval()

    def transcribe(self, clips: list[np.ndarray], batch: int = 16) -> list[str]:
        texts = []
        progress = Progress("transcribing", len(clips))
        for i in range(0, len(clips), batch):
            features = self.processor.feature_extractor(clips[i:i + batch], sampling_rate=16000,
                                                        return_tensors="pt").input_features
            with self.torch.inference_mode():
                ids = self.model.generate(features, language="en", task="transcribe", num_beams=1, do_sample=False,
                                          max_new_tokens=24)
            texts += self.processor.batch_decode(ids, skip_special_tokens=True)
            progress.advance(len(ids))
        progress.close()
        return texts


NUMBERS = {str(i): w for i, w in enumerate(
    "zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
    "seventeen eighteen nineteen twenty".split())}
NUMBERS.update({"30": "thirty", "40": "forty", "50": "fifty", "60": "sixty", "70": "seventy", "80": "eighty",
                "90": "ninety", "100": "hundred", "1000": "thousand", "1st": "first", "2nd": "second",
                "3rd": "third"})
SPELLINGS = {"grey": "gray", "plough": "plow", "mould": "mold", "moustache": "mustache", "cheque": "check",
             "tyre": "tire", "aluminium": "aluminum", "sceptic": "skeptic", "pyjama": "pajama", "kerb": "curb",
             "storey": "story", "draught": "draft", "jewellery": "jewelry", "manoeuvre": "maneuver",
             "ageing": "aging", "judgement": "judgment", "arse": "ass", "whisky": "whiskey", "doughnut": "donut",
             "okay": "ok", "programme": "program", "axe": "ax", "gaol": "jail"}
RESPELLINGS = [  # British to American, so both spellings meet (applied to both sides)
    (r"isation", "ization"), (r"is(e|ed|es|er|ers|ing)$", r"iz\1"), (r"ys(e|ed|es|ing)$", r"yz\1"),
    (r"(?<=[a-z]{3})our", "or"), (r"tre(s?)$", r"ter\1"), (r"ogue$", "og"), (r"(?<![a-z])ae|(?<=[a-z])ae(?=[a-z])", "e"),
    (r"(?<=[a-z])oe(?=[a-z])", "e"), (r"ence$", "ense"), (r"ll", "l"),
]


def normalise(text: str) -> str:
    """Lower case, apostrophes and hyphens dropped, other punctuation to spaces, single spaces."""
    text = text.lower().replace("’", "'").replace("'", "").replace("-", " ")
    text = re.sub(r"[^a-z0-9 ]+", " ", text)
    return " ".join(NUMBERS.get(part, part) for part in text.split())


def canonical(text: str) -> str:
    joined = normalise(text).replace(" ", "")
    for british, american in SPELLINGS.items():
        joined = re.sub(rf"^{british}", american, joined)
    for pattern, replacement in RESPELLINGS:
        joined = re.sub(pattern, replacement, joined)
    return joined


def heard_as(word: str, transcript: str) -> bool:
    """Whether the transcript is the word: equal once normalised, with or without its spaces
    (ice cream, icecream), or once British and American spellings are folded together."""
    return normalise(transcript) == normalise(word) or canonical(transcript) == canonical(word)


# ---------------------------------------------------------------- the bench

def parse_args(argv):
    p = argparse.ArgumentParser(prog="bench/voices/run", description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--words", type=int, default=500)
    p.add_argument("--seed", type=int, default=20260102)
    p.add_argument("--asr", default="openai/whisper-base")
    p.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    p.add_argument("--extra", action="store_true", help="also flite's voices and festival's HTS voice")
    p.add_argument("--encodings", type=int, default=0, help="words for the bitrate comparison (0: none)")
    p.add_argument("--catalogue", default=os.path.join(REPO, "resources", "catalogue", "catalogue.json"))
    p.add_argument("--cache", default=cache.default_folder(), help="the stage's syntheses, reused and added to")
    p.add_argument("--details", help="write each transcription here, one JSON a line")
    p.add_argument("--engines", help="only these engines, comma-separated (default: all)")
    p.add_argument("--pad", type=float, default=0.0,
                   help="seconds of silence put before and after each clip for the transcriber")
    return p.parse_args(argv)


def mean(values):
    return float(np.mean(values)) if len(values) else float("nan")


def share(rows):
    return sum(r["ok"] for r in rows) / len(rows) if rows else float("nan")


TOOLS = {"lame": "lame", "mpg123": "mpg123", "espeak-ng": "espeak-ng", "flite": "flite"}  # flite: ondevice_us
EXTRA_TOOLS = {"text2wave": "festival festvox-us-slt-hts"}


def main(argv=None) -> int:
    args = parse_args(argv)
    needed = {**TOOLS, **(EXTRA_TOOLS if args.extra else {})}
    missing = sorted({package for command, package in needed.items() if not shutil.which(command)})
    if missing:
        sys.stderr.write(f"bench/voices: needs the Debian packages {' '.join(missing)}\n")
        return 2
    with open(args.catalogue, encoding="utf-8") as f:
        all_words = [entry["word"] for entry in json.load(f)]
    words = random.Random(args.seed).sample(all_words, min(args.words, len(all_words)))
    names = list(engines.MAIN) + (list(engines.EXTRA) if args.extra else [])
    if args.engines:
        names = [n for n in args.engines.split(",") if n in engines.MAIN or n in engines.EXTRA]
    voices = {name: render.resolve(field, piper_voice.MODELS[model], fallback)
              for name, (field, model, fallback) in engines.PIPER.items()}
    us_default = next(n for n, (_, model, _) in engines.PIPER.items() if model == stage.US_DEFAULT)
    jobs = [(name, word) for name in names for word in words]
    sample = words[:args.encodings]
    for i in range(len(ENCODINGS)):
        for engine in ("piper_uk", us_default):
            jobs += [(f"enc:{i}:{engine}", word) for word in sample]

    started = time.monotonic()
    results = []
    context = multiprocessing.get_context("spawn")
    with context.Pool(args.jobs, initializer=_start, initargs=(voices, args.cache)) as pool:
        for row in pool.imap(record, jobs, chunksize=4):
            results.append(row)
    recorded = time.monotonic() - started
    print(f"recorded {len(results)} clips of {len(words)} words in {recorded:.0f} s on {args.jobs} cores", flush=True)

    asr = Whisper(args.asr, args.jobs)
    clips = [r for r in results if r["audio16k"] is not None]
    started = time.monotonic()
    pad = np.zeros(int(round(args.pad * 16000)), np.float32)
    for row, text in zip(clips, asr.transcribe([np.concatenate([pad, r["audio16k"], pad]) for r in clips])):
        row["transcript"] = text.strip()
    print(f"transcribed {len(clips)} clips with {args.asr} in {time.monotonic() - started:.0f} s", flush=True)
    for row in results:
        row["ok"] = row["audio16k"] is not None and heard_as(row["word"], row.get("transcript", ""))
        del row["audio16k"]
    if args.details:
        with open(args.details, "w", encoding="utf-8") as f:
            for row in results:
                f.write(json.dumps(row, ensure_ascii=False) + "\n")

    by_engine: dict[str, list] = {}
    for row in results:
        by_engine.setdefault(row["engine"], []).append(row)
    for name in [*engines.MAIN, *engines.EXTRA]:
        by_engine.setdefault(name, [])
    print(f"\n{'engine':<22} {'heard as the word':>18} {'failed':>7} {'mean s':>7} {'mean bytes':>11}")
    for name in names:
        rows = by_engine[name]
        sizes = [r["bytes"] for r in rows if r["bytes"]]
        secs = [r["seconds"] for r in rows if "seconds" in r]
        print(f"{name:<22} {share(rows):>18.3f} {sum('error' in r for r in rows):>7} {mean(secs):>7.2f} "
              f"{mean(sizes):>11.0f}")
    fallbacks = {n: sum(r["source"] == "espeak" for r in by_engine[n]) for n in engines.PIPER}
    print(f"Piper words spoken by the espeak-ng fallback: {fallbacks}")

    lj, john = by_engine["piper_us_ljspeech"], by_engine["piper_us_john"]
    if lj and john:  # the same words in the same order
        both = sum(x["ok"] and y["ok"] for x, y in zip(lj, john))
        only_lj = sum(x["ok"] and not y["ok"] for x, y in zip(lj, john))
        only_john = sum(y["ok"] and not x["ok"] for x, y in zip(lj, john))
        print(f"\nUS voices: ljspeech-medium {share(lj):.3f}, john-medium {share(john):.3f} "
              f"(both heard {both}, only ljspeech {only_lj}, only john {only_john}, of {len(lj)})")

    if args.extra:
        print("\non-device American candidates:")
        for name in ["ondevice_us", *engines.EXTRA]:
            print(f"  {name:<20} {share(by_engine[name]):.3f}")

    if sample:
        print(f"\nencodings, on {len(sample)} words x Piper UK and {us_default} (shares heard; LSD in dB):")
        print(f"  {'encoding':<22} {'bytes':>7} {'kbit/s':>7} {'LSD 0-8k':>9} {'LSD 0-11k':>10} {'heard':>6}")
        for i, encoding in enumerate(ENCODINGS):
            rows = [r for name, rs in by_engine.items() if name.startswith(f"enc:{i}:") for r in rs]
            size = np.mean([r["bytes"] for r in rows if r["bytes"]])
            seconds = np.mean([r["seconds"] for r in rows if "seconds" in r])
            lsd8 = np.mean([r["lsd"]["8k"] for r in rows if r.get("lsd")])
            lsd11 = np.mean([r["lsd"]["11k"] for r in rows if r.get("lsd")])
            print(f"  {encoding.key():<22} {size:>7.0f} {8 * size / seconds / 1000:>7.1f} {lsd8:>9.2f} {lsd11:>10.2f} "
                  f"{share(rows):>6.3f}")

    piper_rows = by_engine["piper_uk"] + by_engine[us_default]
    size = mean([r["bytes"] for r in piper_rows if r["bytes"]])
    seconds = mean([r["seconds"] for r in piper_rows if "seconds" in r])
    print(f"RESULT piper_uk={share(by_engine['piper_uk']):.3f} piper_us={share(by_engine[us_default]):.3f} "
          f"espeak_uk={share(by_engine['espeak_uk']):.3f} espeak_us={share(by_engine['espeak_us']):.3f} "
          f"ondevice_uk={share(by_engine['ondevice_uk']):.3f} ondevice_us={share(by_engine['ondevice_us']):.3f} "
          f"bytes_per_recording={size:.0f} seconds_per_recording={seconds:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
