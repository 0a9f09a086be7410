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


if __name__ == "__main__":
    unittest.main()
