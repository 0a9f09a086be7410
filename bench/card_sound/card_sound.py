"""Sound as soon as the card lands: the time from the release of a swipe that changes the card to
the first audible sample of the new card's recording reaching the sound server's sink.

The real app runs in its automation mode on a catalogue whose words all carry trimmed Piper
recordings (the catalogue stage's, from its cache), against a PulseAudio server of the bench's
own with a null sink; the sink's monitor is recorded with parec at a latency of 2 ms, which
also sets the null sink's pace, as a sound card's period would. Each round sends `swipe next` and takes the release as the moment the app answers
it (the release is handled, and the word asked for, before the answer); the first sample of
the monitor above 1% of full scale after that is the word heard. Rounds are spaced so that the
previous word has ended. Each recording's own quiet start (before its first sample above 1%)
is printed beside the figures. The floor, measured in the same run: the same recording written by
pacat straight to the same sink through a stream opened beforehand, from the write to the first
audible sample, which is what the server itself adds.

Usage: bench/card_sound/run [--rounds 40] [--voice US|UK] [--speech] [--settle 3]
                            [--app build/app/tessary] [--recordings FILE]
With --speech the words have no recordings and are spoken by the device's voices instead.
Last line: RESULT voice=<US|UK> sound=<recording|speech> card_sound_median_ms=<x> card_sound_first_ms=<x> card_sound_worst_ms=<x>
           server_floor_median_ms=<x> rounds=<n>
"""
from __future__ import annotations

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

RATE = 44100
AUDIBLE = 328  # 1% of full scale
MONITOR_MS = 2


class Monitor:
    """Records the sink's monitor in pieces of a few milliseconds, and times each sample by the read
    that brought it: the piece's last sample as rendered just then, the others before it. A null
    sink renders only as far ahead as its smallest asked-for latency, this recorder's."""

    def __init__(self, env):
        self.proc = subprocess.Popen(["parec", "-d", "bench.monitor", "--raw", "--format=s16le", f"--rate={RATE}",
                                      "--channels=1", f"--latency-msec={MONITOR_MS}"], stdout=subprocess.PIPE, env=env)
        self.lock = threading.Lock()
        self.edges: list[float] = []  # times where sound begins after at least 0.2 s of silence
        self.last_loud = 0.0
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        import array

        while True:
            data = self.proc.stdout.read1(65536)
            if not data:
                return
            now = time.monotonic()
            samples = array.array("h", data[: len(data) // 2 * 2])
            n = len(samples)
            with self.lock:
                for i, s in enumerate(samples):
                    if abs(s) >= AUDIBLE:
                        at = now - (n - 1 - i) / RATE
                        if at - self.last_loud > 0.2:
                            self.edges.append(at)
                        self.last_loud = at

    def first_after(self, t: float, timeout: float = 2.0) -> float | None:
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with self.lock:
                later = [at for at in self.edges if at >= t]
            if later:
                return later[0]
            time.sleep(0.01)
        return None

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def start_server(folder):
    config = os.path.join(folder, "default.pa")
    with open(config, "w") as f:
        f.write("load-module module-null-sink sink_name=bench rate=44100\nset-default-sink bench\n"
                "load-module module-native-protocol-unix\n")
    env = dict(os.environ, XDG_RUNTIME_DIR=folder, HOME=folder)
    env.pop("PULSE_SERVER", None)
    subprocess.run(["pulseaudio", "-n", "-F", config, "--exit-idle-time=-1", "--daemonize=yes", "--use-pid-file=yes",
                    "--log-target=stderr"], env=env, check=True, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if subprocess.run(["pactl", "info"], env=env, capture_output=True).returncode == 0:
            return env
        time.sleep(0.05)
    raise RuntimeError("the PulseAudio server did not start")


def stop_server(env):
    subprocess.run(["pulseaudio", "--kill"], env=env, capture_output=True)


def lead_ms(mp3_b64):
    """How long a recording is quiet (below 1% of full scale) before its first sound."""
    import array
    import base64

    data = base64.b64decode(mp3_b64)
    pcm = array.array("h", subprocess.run(["mpg123", "-q", "-s", "-"], input=data, capture_output=True,
                                          check=True).stdout)
    rate = 22050
    info = subprocess.run(["mpg123", "-q", "-t", "-v", "-"], input=data, capture_output=True).stderr.decode()
    for token in info.split():
        if token.isdigit() and int(token) in (16000, 22050, 24000, 32000, 44100, 48000):
            rate = int(token)
            break
    first = next((i for i, v in enumerate(pcm) if abs(v) >= AUDIBLE), len(pcm))
    return 1000.0 * first / rate


def write_catalogue(path, recordings_file, field, speech):
    entries = []
    with open(recordings_file, encoding="utf-8") as f:
        for i, line in enumerate(f):
            row = json.loads(line)
            entries.append({"id": f"w{i}", "word": row["word"], "type": "(n)", "english_mean": "a word",
                            "eg": f"The {row['word']} again.", "uk_pronun": "/x/", "us_pronun": "/x/",
                            "uk_voice_b64": row["uk_voice_b64"], "us_voice_b64": row["us_voice_b64"]})
    recordings = {e["word"]: e[field] for e in entries}
    if speech:  # no recordings: each word is spoken on the device
        for e in entries:
            del e["uk_voice_b64"], e["us_voice_b64"]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(entries, f)
    return recordings


class App:
    def __init__(self, binary, catalogue, data, env):
        self.proc = subprocess.Popen([binary, "--automation", "--catalogue", f"file://{catalogue}", "--data-dir", data],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     env=env, text=True, bufsize=1)

    def send(self, command) -> tuple[dict, float]:
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        return json.loads(line), time.monotonic()

    def close(self):
        try:
            self.send("quit")
        except (BrokenPipeError, ValueError):
            pass
        self.proc.wait(timeout=10)


def server_floor(env, monitor, mp3_b64, rounds):
    """pacat writing the decoded recording to a stream opened before the clock starts."""
    import base64

    pcm = subprocess.run(["mpg123", "-q", "-s", "-r", str(RATE), "-m", "-"], input=base64.b64decode(mp3_b64),
                         capture_output=True, check=True).stdout
    times = []
    for _ in range(rounds):
        player = subprocess.Popen(["pacat", "-d", "bench", "--raw", "--format=s16le", f"--rate={RATE}", "--channels=1",
                                   "--latency-msec=10"], stdin=subprocess.PIPE, env=env)
        time.sleep(0.3)  # the stream is up and idle
        start = time.monotonic()
        player.stdin.write(pcm)
        player.stdin.close()
        heard = monitor.first_after(start)
        player.wait()
        if heard:
            times.append((heard - start) * 1000)
        time.sleep(0.3)
    return times


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.normpath(os.path.join(here, "..", ".."))
    p = argparse.ArgumentParser(prog="bench/card_sound/run", description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--rounds", type=int, default=40)
    p.add_argument("--voice", choices=("US", "UK"), default="US")
    p.add_argument("--speech", action="store_true",
                   help="the same words without recordings, spoken on the device (US flite, UK espeak-ng)")
    p.add_argument("--settle", type=float, default=3.0,
                   help="seconds between the catalogue and the first swipe: the welcome card's word has ended")
    p.add_argument("--app", default=os.path.join(repo, "build", "app", "tessary"))
    p.add_argument("--recordings", default=os.path.expanduser("~/.cache/tessary-catalogue/recordings-2.jsonl"),
                   help="JSON lines with word, uk_voice_b64 and us_voice_b64, as the catalogue stage caches them")
    args = p.parse_args(argv)
    missing = [c for c in ("pulseaudio", "pactl", "parec", "pacat", "mpg123") if not shutil.which(c)]
    if missing:
        sys.stderr.write(f"bench/card_sound: needs {' '.join(missing)} (Debian pulseaudio, pulseaudio-utils, mpg123)\n")
        return 2
    if not os.path.exists(args.recordings):
        sys.stderr.write(f"bench/card_sound: no recordings at {args.recordings} (tessary-catalogue build --recordings)\n")
        return 2

    with tempfile.TemporaryDirectory(prefix="tessary-card-sound-") as folder:
        os.chmod(folder, 0o700)
        env = start_server(folder)
        try:
            catalogue = os.path.join(folder, "catalogue.json")
            field = "us_voice_b64" if args.voice == "US" else "uk_voice_b64"
            recordings = write_catalogue(catalogue, args.recordings, field, args.speech)
            leads = {word: lead_ms(b64) for word, b64 in recordings.items()}
            data = os.path.join(folder, "data")
            os.makedirs(data, mode=0o700)
            with open(os.path.join(data, "preferences.json"), "w") as f:
                json.dump({"onboard_completed": True, "instruction_completed": True, "PRON_VOICE": args.voice}, f)
            monitor = Monitor(env)
            app = App(args.app, catalogue, data, dict(env, QT_QPA_PLATFORM="offscreen"))
            try:
                reply, _ = app.send("wait-for loaded 30")
                if not reply.get("ok"):
                    sys.stderr.write(f"bench/card_sound: the catalogue did not load: {reply}\n")
                    return 1
                app.send(f"wait {args.settle}")  # the window idle
                times = []
                for _ in range(args.rounds):
                    reply, released = app.send("swipe next")
                    heard = monitor.first_after(released - 0.005)
                    if heard is not None:
                        times.append(max(0.0, heard - released) * 1000)
                    app.send("wait 1.5")
            finally:
                app.close()
            first_word = next(iter(recordings))
            floor = [t - leads[first_word] for t in server_floor(env, monitor, recordings[first_word],
                                                                  max(5, args.rounds // 4))]
            monitor.close()
        finally:
            stop_server(env)
    if not times:
        sys.stderr.write("bench/card_sound: no word was heard\n")
        return 1
    print(f"release to first audible sample: first {times[0]:.1f} ms, median {statistics.median(times):.1f} ms, "
          f"worst {max(times):.1f} ms ({len(times)} of {args.rounds} rounds heard)")
    print(f"the recordings' own quiet start, which a player that starts at their first sample waits "
          f"through: {', '.join(f'{w} {v:.1f} ms' for w, v in leads.items())}")
    print(f"the server alone (pacat, stream open, less the quiet start): median {statistics.median(floor):.1f} ms "
          f"({len(floor)} rounds)")
    print(f"RESULT voice={args.voice} sound={'speech' if args.speech else 'recording'} card_sound_median_ms={statistics.median(times):.1f} "
          f"card_sound_first_ms={times[0]:.1f} card_sound_worst_ms={max(times):.1f} "
          f"server_floor_median_ms={statistics.median(floor):.1f} "
          f"rounds={len(times)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
