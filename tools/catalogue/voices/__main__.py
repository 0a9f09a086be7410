"""python3 -m voices --words WORDS.txt --output RECORDINGS.jsonl [--cache DIR] [--jobs N]

Records each word (one a line) in a British and an American Piper voice and writes one JSON object
a line: {"word": ..., "uk_voice_b64": ..., "us_voice_b64": ...}, each value an MP3 as base64.
Syntheses are kept in the cache by voice and text; only missing ones are synthesised.
"""

from __future__ import annotations

import argparse
import base64
import json
import multiprocessing
import os
import sys
import tempfile
import time

from . import cache, encode, piper_voice, render
from content.progress import Progress

UK_DEFAULT, US_DEFAULT = "cori-high", "john-medium"
FALLBACKS = {"uk_voice_b64": "en-gb-x-rp", "us_voice_b64": "en-us"}
CHUNK = 8  # words a worker takes at once: few round trips, yet even ends


def usable_cores() -> int:
    """The cores this process may run on (taskset, cgroups' cpusets), not all the machine's."""
    try:
        return max(1, len(os.sched_getaffinity(0)))
    except (AttributeError, OSError):
        return os.cpu_count() or 1


def parse_args(argv):
    p = argparse.ArgumentParser(prog="voices", description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--words", required=True, help="text file, one word a line")
    p.add_argument("--output", required=True, help="JSON lines file to write")
    p.add_argument("--cache", default=cache.default_folder(), help="syntheses kept here (default %(default)s)")
    p.add_argument("--jobs", type=int, default=usable_cores(), help="worker processes (default: the cores it may use)")
    p.add_argument("--uk-voice", default=UK_DEFAULT, choices=sorted(piper_voice.MODELS))
    p.add_argument("--us-voice", default=US_DEFAULT, choices=sorted(piper_voice.MODELS))
    return p.parse_args(argv)


def read_words(path: str) -> list[str]:
    seen, words = set(), []
    with open(path, encoding="utf-8") as f:
        for line in f:
            word = line.strip()
            if word and word not in seen:
                seen.add(word)
                words.append(word)
    return words


def write_atomically(path: str, lines) -> None:
    folder = os.path.dirname(os.path.abspath(path))
    fd, temporary = tempfile.mkstemp(dir=folder, prefix=".voices-")
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.writelines(lines)
        mask = os.umask(0)
        os.umask(mask)
        os.chmod(temporary, 0o666 & ~mask)  # as an ordinary new file, not mkstemp's owner-only
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.unlink(temporary)
        raise


def main(argv=None) -> int:
    args = parse_args(argv)
    started = time.monotonic()
    words = read_words(args.words)
    encoding = encode.DEFAULT_ENCODING
    voices = {field: render.resolve(field, piper_voice.MODELS[name], FALLBACKS[field])
              for field, name in (("uk_voice_b64", args.uk_voice), ("us_voice_b64", args.us_voice))}
    # The slow voice's chunks first, so the last chunks to finish are short ones.
    jobs = [(field, words[i:i + CHUNK]) for field in voices for i in range(0, len(words), CHUNK)]
    total = len(words) * len(voices)
    workers = max(1, min(args.jobs, len(jobs)))
    sys.stderr.write(f"voices: {len(words)} words in {len(voices)} voices on {workers} cores, cache {args.cache}\n")

    recordings: dict[tuple[str, str], bytes] = {}
    fallbacks: list[tuple[str, str]] = []
    synthesised = 0
    progress = Progress("voices", total)
    if jobs:
        context = multiprocessing.get_context("spawn")
        with context.Pool(workers, initializer=render.start_worker, initargs=(voices, args.cache, encoding)) as pool:
            for results in pool.imap_unordered(render.work, jobs):
                for field, word, data, source, fresh in results:
                    recordings[(field, word)] = data
                    synthesised += fresh
                    if source == "espeak":
                        fallbacks.append((field, word))
                progress.advance(len(results))
    progress.close()

    def lines():
        for word in words:
            entry = {"word": word}
            for field in voices:
                entry[field] = base64.b64encode(recordings[(field, word)]).decode("ascii")
            yield json.dumps(entry, ensure_ascii=False) + "\n"

    write_atomically(args.output, lines())
    for field, word in sorted(fallbacks):
        sys.stderr.write(f"voices: {word!r} spoken by espeak-ng -v {voices[field].fallback} ({field})\n")
    size = sum(len(data) for data in recordings.values())
    sys.stderr.write(f"voices: wrote {len(words)} words to {args.output}: {len(recordings)} recordings "
                     f"({synthesised} synthesised, {len(recordings) - synthesised} from the cache, "
                     f"{len(fallbacks)} by espeak-ng), {size / 1e6:.2f} MB of MP3, "
                     f"{time.monotonic() - started:.1f} s\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
