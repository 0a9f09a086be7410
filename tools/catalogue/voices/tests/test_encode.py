import shutil
import unittest

import numpy as np

from voices import encode

RATE = 22050


@unittest.skipIf(not (shutil.which("lame") and shutil.which("mpg123")), "needs lame and mpg123")
class Mp3Test(unittest.TestCase):
    def test_decodes_to_the_same_length_and_sound(self):
        t = np.arange(int(0.7 * RATE)) / RATE
        x = (0.3 * np.sin(2 * np.pi * 300 * t) * np.hanning(len(t))).astype(np.float32)
        for encoding in (encode.Encoding(24, 16000), encode.Encoding(32, 22050), encode.Encoding(48, 22050)):
            with self.subTest(encoding=encoding.key()):
                data = encode.encode_mp3(x, RATE, encoding)
                self.assertEqual(data, encode.encode_mp3(x, RATE, encoding))  # same samples, same bytes
                y, rate = encode.decode_mp3(data)
                self.assertEqual(rate, encoding.sample_rate)
                # The Info frame lets the decoder drop the codec's delay and padding.
                self.assertAlmostEqual(len(y) / rate, len(x) / RATE, delta=0.002)
                reference = np.interp(np.arange(len(y)) / rate, t, x)
                error = np.sqrt(np.mean((y - reference) ** 2)) / np.sqrt(np.mean(reference ** 2))
                self.assertLess(error, 0.2)


if __name__ == "__main__":
    unittest.main()
