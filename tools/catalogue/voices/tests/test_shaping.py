import unittest

import numpy as np

from voices import shaping

RATE = 22050


def tone(seconds: float, db: float, hz: float = 440.0) -> np.ndarray:
    t = np.arange(int(round(seconds * RATE))) / RATE
    return (shaping.db_to_amplitude(db) * np.sqrt(2) * np.sin(2 * np.pi * hz * t)).astype(np.float32)


def silence(seconds: float, db: float | None = None, seed: int = 1) -> np.ndarray:
    n = int(round(seconds * RATE))
    if db is None:
        return np.zeros(n, dtype=np.float32)
    return (shaping.db_to_amplitude(db) * np.random.default_rng(seed).standard_normal(n)).astype(np.float32)


def db(x: float) -> float:
    return 20 * np.log10(x)


class TrimTest(unittest.TestCase):
    def test_cuts_silence_to_the_margins_and_keeps_the_sound(self):
        lead = round(shaping.LEAD_SECONDS * RATE)
        tail = round(shaping.TAIL_SECONDS * RATE)
        cases = [
            # (silence before, sound, silence after, noise floor in dB or None)
            (0.5, 0.3, 0.5, None),
            (0.0, 0.3, 0.5, None),      # sound from the first sample: nothing to cut before
            (0.5, 0.3, 0.0, None),      # sound to the last sample
            (0.01, 0.3, 0.02, None),    # silences shorter than the margins are kept whole
            (1.0, 0.2, 2.0, -70.0),     # a recording's noise floor counts as silence
            (0.3, 0.05, 0.3, None),     # a very short sound
        ]
        for before, length, after, floor in cases:
            with self.subTest(before=before, length=length, after=after, floor=floor):
                sound = tone(length, -12)
                x = np.concatenate([silence(before, floor), sound, silence(after, floor, seed=2)])
                out = shaping.trim(x, RATE)
                start = len(silence(before))
                kept_before = min(start, lead)
                kept_after = min(len(x) - start - len(sound), tail)
                # Frames are 10 ms, so the cut may fall up to one frame further out.
                frame = round(shaping.FRAME_SECONDS * RATE)
                self.assertLessEqual(abs(len(out) - (kept_before + len(sound) + kept_after)), 2 * frame)
                offset = int(np.argmax(np.abs(out) > 0.5 * np.abs(sound).max()))
                original = int(np.argmax(np.abs(sound) > 0.5 * np.abs(sound).max()))
                body = out[offset - original: offset - original + len(sound)]
                np.testing.assert_array_equal(body, sound)  # the sound itself is never faded or cut

    def test_quiet_ends_within_the_range_are_sound(self):
        # (level of a noisy ending below the sound, in dB; whether it is kept)
        cases = [(-30.0, True), (-40.0, True), (-55.0, False)]
        for tail_db, kept in cases:
            with self.subTest(tail_db=tail_db):
                x = np.concatenate([tone(0.3, -6), silence(0.2, tail_db - 6), silence(0.3)])
                out = shaping.trim(x, RATE)
                kept_seconds = len(out) / RATE
                if kept:
                    self.assertGreater(kept_seconds, 0.3 + 0.19)
                else:
                    self.assertLess(kept_seconds, 0.3 + shaping.TAIL_SECONDS + 0.02)

    def test_no_sound_gives_nothing(self):
        for x in (np.zeros(0, np.float32), silence(0.5), silence(0.5, -80.0)):
            with self.subTest(length=len(x)):
                self.assertEqual(len(shaping.trim(x, RATE)), 0)
                self.assertIsNone(shaping.sound_bounds(x, RATE))

    def test_cut_ends_are_faded_from_zero(self):
        x = np.concatenate([silence(0.3, -60.0), tone(0.3, -6), silence(0.3, -60.0)])
        out = shaping.trim(x, RATE)
        self.assertLess(abs(out[0]), 1e-4)
        self.assertLess(abs(out[-1]), 1e-4)


class LevelTest(unittest.TestCase):
    def test_brings_speech_to_the_target_whatever_its_level_and_pauses(self):
        cases = [
            # (level dB, seconds of silence around it)
            (-40.0, 0.0),
            (-10.0, 0.0),
            (-25.0, 2.0),   # long pauses must not make it louder
            (-3.0, 0.5),
        ]
        for level_db, pause in cases:
            with self.subTest(level_db=level_db, pause=pause):
                x = np.concatenate([silence(pause), tone(0.4, level_db), silence(pause)])
                out = shaping.level(x, RATE)
                self.assertAlmostEqual(db(shaping.active_rms(out, RATE)), shaping.TARGET_DB, delta=0.5)
                self.assertLessEqual(np.abs(out).max(), shaping.db_to_amplitude(shaping.CEILING_DB) + 1e-6)

    def test_peaks_are_limited_and_the_rest_left_alone(self):
        x = tone(0.5, -30).astype(np.float64)
        clicks = [2000, 6000, 9000]
        x[clicks] = 0.9
        out = shaping.level(x, RATE)
        ceiling = shaping.db_to_amplitude(shaping.CEILING_DB)
        self.assertLessEqual(np.abs(out).max(), ceiling + 1e-6)
        # Far from the clicks the gain is the plain levelling gain.
        gain = shaping.db_to_amplitude(shaping.TARGET_DB) / shaping.active_rms(x, RATE)
        far = np.ones(len(x), bool)
        w = 4 * round(shaping.LIMITER_SECONDS * RATE)
        for c in clicks:
            far[c - w: c + w] = False
        np.testing.assert_allclose(out[far], x[far] * gain, rtol=1e-5, atol=1e-7)

    def test_limiter_keeps_every_sample_within_the_ceiling(self):
        rng = np.random.default_rng(3)
        cases = [rng.standard_normal(5000) * s for s in (0.1, 1.0, 5.0)] + [np.full(300, 4.0), np.array([2.0])]
        for x in cases:
            with self.subTest(peak=float(np.abs(x).max()), n=len(x)):
                out = shaping.limit(x, RATE, 0.5)
                self.assertLessEqual(np.abs(out).max(), 0.5 + 1e-6)
                self.assertTrue(np.all(np.abs(out) <= np.abs(x) + 1e-7))  # a gain, never above 1

    def test_limiter_leaves_a_quiet_signal_unchanged(self):
        x = tone(0.2, -20)
        np.testing.assert_array_equal(shaping.limit(x, RATE, 0.9), x)

    def test_silence_stays_silent(self):
        self.assertEqual(np.abs(shaping.level(silence(0.2), RATE)).max(), 0.0)


class Pcm16Test(unittest.TestCase):
    def test_rounds_and_clips(self):
        cases = [(0.0, 0), (1.0, 32767), (-1.0, -32767), (2.0, 32767), (-2.0, -32767), (0.5, 16384)]
        for value, expected in cases:
            with self.subTest(value=value):
                data = shaping.to_pcm16(np.array([value]))
                self.assertEqual(int(np.frombuffer(data, "<i2")[0]), expected)


if __name__ == "__main__":
    unittest.main()
