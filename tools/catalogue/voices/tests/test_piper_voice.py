import unittest

import numpy as np

from voices import piper_voice

try:
    import onnx
    import onnxruntime
    from onnx import TensorProto, helper
except ImportError:  # the rewrite needs both; the stage installs them with piper-tts
    onnx = None


def noisy_model() -> bytes:
    """y = x + RandomNormalLike(x) + RandomNormalLike(ConstantOfShape(shape(x)))."""
    nodes = [
        helper.make_node("RandomNormalLike", ["x"], ["n0"], dtype=TensorProto.FLOAT),
        helper.make_node("Shape", ["x"], ["s"]),
        helper.make_node("ConstantOfShape", ["s"], ["c"], value=helper.make_tensor("v", TensorProto.FLOAT, [1], [0])),
        helper.make_node("RandomNormalLike", ["c"], ["n1"], dtype=TensorProto.FLOAT),
        helper.make_node("Add", ["x", "n0"], ["a"]),
        helper.make_node("Add", ["a", "n1"], ["y"]),
    ]
    graph = helper.make_graph(nodes, "noisy", [helper.make_tensor_value_info("x", TensorProto.FLOAT, [1, 3, "t"])],
                              [helper.make_tensor_value_info("y", TensorProto.FLOAT, [1, 3, "t"])])
    return helper.make_model(graph, opset_imports=[helper.make_opsetid("", 13)]).SerializeToString()


@unittest.skipIf(onnx is None, "needs onnx and onnxruntime")
class SeedNoisesTest(unittest.TestCase):
    def setUp(self):
        rewritten, self.names = piper_voice.seed_noises(noisy_model())
        self.session = onnxruntime.InferenceSession(rewritten, providers=["CPUExecutionProvider"])

    def run_model(self, x, noises):
        return self.session.run(None, {"x": x, **dict(zip(self.names, noises))})[0]

    def test_noise_comes_from_the_inputs_in_the_template_shape(self):
        self.assertEqual(self.names, ["tessary_noise_0", "tessary_noise_1"])
        for frames in (1, 4, 10):
            with self.subTest(frames=frames):
                x = np.arange(3 * frames, dtype=np.float32).reshape(1, 3, frames)
                n0 = np.arange(100, dtype=np.float32)
                n1 = -np.arange(100, dtype=np.float32) * 0.5
                want = x + n0[: 3 * frames].reshape(1, 3, frames) + n1[: 3 * frames].reshape(1, 3, frames)
                np.testing.assert_array_equal(self.run_model(x, [n0, n1]), want)

    def test_too_little_noise_fails_rather_than_repeats(self):
        x = np.zeros((1, 3, 10), np.float32)
        with self.assertRaises(Exception):
            self.run_model(x, [np.zeros(29, np.float32), np.zeros(30, np.float32)])

    def test_no_random_node_is_left(self):
        rewritten, _ = piper_voice.seed_noises(noisy_model())
        ops = {node.op_type for node in onnx.load_from_string(rewritten).graph.node}
        self.assertNotIn("RandomNormalLike", ops)


def conv_model(channels, groups, kernel, **attributes) -> bytes:
    """y = Conv1d(x) with a fixed weight and bias, x of shape [1, channels, t]."""
    rng = np.random.default_rng(3)
    weight = rng.standard_normal((channels, channels // groups, kernel)).astype(np.float32)
    bias = rng.standard_normal(channels).astype(np.float32)
    nodes = [helper.make_node("Conv", ["x", "w", "b"], ["c"], kernel_shape=[kernel], group=groups, **attributes),
             helper.make_node("LeakyRelu", ["c"], ["y"], alpha=0.1)]
    graph = helper.make_graph(nodes, "conv", [helper.make_tensor_value_info("x", TensorProto.FLOAT, [1, channels, "t"])],
                              [helper.make_tensor_value_info("y", TensorProto.FLOAT, [1, channels, "u"])],
                              [onnx.numpy_helper.from_array(weight, "w"), onnx.numpy_helper.from_array(bias, "b")])
    return helper.make_model(graph, opset_imports=[helper.make_opsetid("", 13)]).SerializeToString()


@unittest.skipIf(onnx is None, "needs onnx and onnxruntime")
class ConvsAs2dTest(unittest.TestCase):
    def test_gives_the_1d_convolution_within_rounding(self):
        cases = [
            # (channels, groups, kernel, attributes): the shapes the voices' generators use
            (8, 1, 3, {"pads": [1, 1]}),
            (8, 1, 7, {"dilations": [3], "pads": [9, 9]}),
            (8, 1, 11, {"dilations": [5], "pads": [25, 25]}),
            (8, 8, 5, {"pads": [2, 2]}),                    # depthwise
            (8, 2, 4, {"strides": [2], "pads": [1, 2]}),    # uneven pads
            (4, 1, 1, {}),
        ]
        x = np.random.default_rng(5).standard_normal((1, 8, 300)).astype(np.float32)
        for channels, groups, kernel, attributes in cases:
            with self.subTest(channels=channels, groups=groups, kernel=kernel, **attributes):
                model = conv_model(channels, groups, kernel, **attributes)
                rewritten = piper_voice.convs_as_2d(model)
                ops = [node.op_type for node in onnx.load_from_string(rewritten).graph.node]
                self.assertEqual(ops, ["Unsqueeze", "Conv", "Squeeze", "LeakyRelu"])
                feed = {"x": x[:, :channels]}
                want = onnxruntime.InferenceSession(model, providers=["CPUExecutionProvider"]).run(None, feed)[0]
                got = onnxruntime.InferenceSession(rewritten, providers=["CPUExecutionProvider"]).run(None, feed)[0]
                self.assertEqual(got.shape, want.shape)
                np.testing.assert_allclose(got, want, rtol=1e-5, atol=1e-5)

    def test_leaves_other_convolutions_alone(self):
        # A weight that is computed in the graph (as weight normalisation would) has no initializer.
        nodes = [helper.make_node("Identity", ["w"], ["v"]), helper.make_node("Conv", ["x", "v"], ["y"])]
        graph = helper.make_graph(nodes, "computed", [helper.make_tensor_value_info("x", TensorProto.FLOAT, [1, 2, 5]),
                                                      helper.make_tensor_value_info("w", TensorProto.FLOAT, [2, 2, 3])],
                                  [helper.make_tensor_value_info("y", TensorProto.FLOAT, [1, 2, 3])])
        model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", 13)]).SerializeToString()
        ops = [node.op_type for node in onnx.load_from_string(piper_voice.convs_as_2d(model)).graph.node]
        self.assertEqual(ops, ["Identity", "Conv"])


def voice_model() -> bytes:
    """A stand-in for a voice: its audio is a noise of `repeats` values for each phoneme id."""
    nodes = [
        helper.make_node("Cast", ["input"], ["f"], to=TensorProto.FLOAT),
        helper.make_node("Tile", ["f", "repeats"], ["t"]),
        helper.make_node("RandomNormalLike", ["t"], ["output"], dtype=TensorProto.FLOAT),
    ]
    inputs = [helper.make_tensor_value_info("input", TensorProto.INT64, [1, "n"]),
              helper.make_tensor_value_info("input_lengths", TensorProto.INT64, [1]),
              helper.make_tensor_value_info("scales", TensorProto.FLOAT, [3]),
              helper.make_tensor_value_info("repeats", TensorProto.INT64, [2])]
    graph = helper.make_graph(nodes, "voice", inputs, [helper.make_tensor_value_info("output", TensorProto.FLOAT, [1, "m"])])
    return helper.make_model(graph, opset_imports=[helper.make_opsetid("", 13)]).SerializeToString()


@unittest.skipIf(onnx is None, "needs onnx and onnxruntime")
class RunTest(unittest.TestCase):
    def piper(self, repeats):
        rewritten, names = piper_voice.seed_noises(voice_model())
        session = onnxruntime.InferenceSession(rewritten, providers=["CPUExecutionProvider"])

        class Session:  # feeds the repeat count the stand-in needs along with the voice's inputs
            def run(self, outputs, feeds, options=None):
                return session.run(outputs, {**feeds, "repeats": np.array([1, repeats], np.int64)}, options)

        piper = piper_voice.SeededPiper.__new__(piper_voice.SeededPiper)
        piper._session, piper._noise_inputs = Session(), names
        piper._scales, piper._speaker = np.zeros(3, np.float32), None
        return piper

    def test_a_text_short_of_noise_is_run_again_with_more_and_hears_the_same_noise(self):
        ids = [1, 2, 3]
        first, most = piper_voice.noise_sizes(len(ids))
        for values in (first // 2, first, first + 1, 4 * first):  # the audio's length
            with self.subTest(values=values):
                repeats = values // len(ids)
                samples = self.piper(repeats)._run(ids, 42)
                want = piper_voice.noises_for(42, 1, len(ids) * repeats)[0]
                np.testing.assert_array_equal(samples, want)

    def test_a_text_beyond_the_most_noise_fails_clearly(self):
        _, most = piper_voice.noise_sizes(1)
        with self.assertRaisesRegex(RuntimeError, "Piper failed"):
            self.piper(most + 1)._run([1], 42)


class NoiseTest(unittest.TestCase):
    def test_noise_depends_on_the_seed_alone(self):
        a = piper_voice.noises_for(piper_voice.noise_seed("voice", "cat."), 2, 1000)
        b = piper_voice.noises_for(piper_voice.noise_seed("voice", "cat."), 2, 1000)
        c = piper_voice.noises_for(piper_voice.noise_seed("voice", "dog."), 2, 1000)
        for x, y in zip(a, b):
            np.testing.assert_array_equal(x, y)
        self.assertFalse(np.array_equal(a[0], c[0]))
        self.assertFalse(np.array_equal(a[0], a[1]))  # the two noises are independent draws
        self.assertAlmostEqual(float(np.std(a[0])), 1.0, delta=0.1)

    def test_a_longer_draw_only_adds_values(self):
        # A run retried with more noise, or a text given a larger first draw, hears the same noise.
        seed = piper_voice.noise_seed("voice", "cat.")
        short = piper_voice.noises_for(seed, 2, 300)
        long = piper_voice.noises_for(seed, 2, 5000)
        for x, y in zip(short, long):
            np.testing.assert_array_equal(x, y[:300])

    def test_the_first_draw_covers_what_the_voices_need(self):
        # These voices give at most about 9 audio frames a phoneme id; the flow's noise has 192 values a frame.
        for ids in (1, 3, 20, 200):
            with self.subTest(ids=ids):
                first, most = piper_voice.noise_sizes(ids)
                self.assertGreaterEqual(first, 192 * 12 * ids)
                self.assertGreater(most, first)


if __name__ == "__main__":
    unittest.main()
