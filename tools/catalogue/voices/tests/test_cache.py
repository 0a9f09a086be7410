import os
import tempfile
import unittest
import unittest.mock

import numpy as np

from voices import cache


class KeyTest(unittest.TestCase):
    def test_each_input_changes_the_key(self):
        base = cache.key("repo/voice.onnx@sha256:1", "word.")
        others = [cache.key("repo/voice.onnx@sha256:2", "word."), cache.key("repo/voice.onnx@sha256:1", "word"),
                  cache.key("repo/voice.onnx@sha256:1", "Word.")]
        self.assertEqual(base, cache.key("repo/voice.onnx@sha256:1", "word."))
        self.assertEqual(len({base, *others}), 4)

    def test_the_synthesis_version_changes_the_key(self):
        # Kept syntheses of an earlier version of the synthesis code are never read as current.
        now = cache.key("v", "word.")
        with unittest.mock.patch.object(cache, "FORMAT", cache.FORMAT + 1):
            self.assertNotEqual(cache.key("v", "word."), now)

    def test_fields_cannot_run_into_each_other(self):
        self.assertNotEqual(cache.key("a", "bc"), cache.key("ab", "c"))


class StoreTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.store = cache.Cache(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def test_keeps_samples_rate_and_engine(self):
        cases = [
            (np.array([0.0, 0.5, -0.5, 1.0, -1.0], np.float32), 22050, "piper"),
            (np.sin(np.arange(4000) / 7.0).astype(np.float32) * 0.3, 16000, "espeak"),
            (np.array([2.0, -3.0], np.float32), 8000, "piper"),  # out of range: kept clipped
        ]
        for i, (samples, rate, source) in enumerate(cases):
            with self.subTest(case=i):
                digest = cache.key("v", str(i))
                self.assertIsNone(self.store.get(digest))
                self.store.put(digest, samples, rate, source)
                got, got_rate, got_source = self.store.get(digest)
                self.assertEqual((got_rate, got_source), (rate, source))
                np.testing.assert_array_equal(got, cache.quantise(samples))
                np.testing.assert_allclose(got, np.clip(samples, -1, 1), atol=1 / 32767)

    def test_a_damaged_file_is_a_miss(self):
        digest = cache.key("v", "w")
        self.store.put(digest, np.zeros(10, np.float32), 22050, "piper")
        path = os.path.join(self.folder.name, digest[:2], digest + ".pcm.z")
        with open(path, "rb") as f:
            whole = f.read()
        for damage in (b"", b"TSV1\x00", b"junk" * 10, whole[:-3]):
            with self.subTest(damage=damage[:8]):
                with open(path, "wb") as f:
                    f.write(damage)
                self.assertIsNone(self.store.get(digest))

    def test_leaves_no_partial_files(self):
        self.store.put(cache.key("v", "w"), np.zeros(10, np.float32), 22050, "piper")
        names = [n for _, _, files in os.walk(self.folder.name) for n in files]
        self.assertEqual(len(names), 1)
        self.assertTrue(names[0].endswith(".pcm.z"))


if __name__ == "__main__":
    unittest.main()
