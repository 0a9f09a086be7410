import unittest

import numpy as np

from voices import render

RATE = 1000


class FakePiper:
    """Takes of given sound lengths (None: silent), one per attempt."""

    sample_rate = RATE

    def __init__(self, seconds, phonemes=5):
        self.seconds, self.phonemes, self.attempts = seconds, phonemes, []

    def phoneme_count(self, text):
        return self.phonemes

    def synthesise(self, text, attempt=0):
        self.attempts.append(attempt)
        s = self.seconds[attempt]
        x = np.zeros(int(RATE * 0.2) + (0 if s is None else int(RATE * s)), np.float32)
        if s is not None:
            x[100:100 + int(RATE * s)] = 0.5
        return x


class TakeTest(unittest.TestCase):
    def test_chooses_the_first_plausible_take_else_the_shortest(self):
        limit = render.TAKE_SECONDS_BASE + 5 * render.TAKE_SECONDS_PER_PHONEME  # 1.1 s
        cases = [
            # (sound seconds of each take, attempts made, seconds of the take chosen)
            ([0.6, 0.7, 0.8], [0], 0.6),
            ([2.0, 0.7, 0.8], [0, 1], 0.7),
            ([2.0, 3.0, 0.9], [0, 1, 2], 0.9),
            ([2.0, 1.5, 3.0], [0, 1, 2], 1.5),   # none plausible: the shortest
            ([None, 0.5, 0.8], [0, 1], 0.5),     # a silent take is no take
            ([None, None, None], [0, 1, 2], None),
        ]
        self.assertAlmostEqual(limit, 1.1)
        for seconds, attempts, chosen in cases:
            with self.subTest(seconds=seconds):
                piper = FakePiper(seconds)
                take = render.piper_take(piper, "word.")
                self.assertEqual(piper.attempts, attempts)
                if chosen is None:
                    self.assertIsNone(take)
                else:
                    self.assertAlmostEqual(render.sound_seconds(take, RATE), chosen, delta=0.02)

    def test_spoken_text_is_a_sentence(self):
        for word, text in (("cat", "cat."), ("ice cream", "ice cream."), ("what?", "what?"), ("etc.", "etc.")):
            with self.subTest(word=word):
                self.assertEqual(render.spoken_text(word), text)


if __name__ == "__main__":
    unittest.main()
