"""Piper voices from the model hub, with noise drawn from a seed so that synthesis is repeatable.

A Piper model draws two noises inside its graph (RandomNormalLike: the phoneme durations' and the
flow's), from a generator that ONNX Runtime seeds once per session and that each run advances: the
same word would sound a little different each time, and differ again with the order of the words.
The graph is rewritten so that each of those noises is cut from an input instead, and the stage
fills that input from a generator seeded with the voice and the text.
"""

from __future__ import annotations

import hashlib
import json
import os
from dataclasses import dataclass

import numpy as np

NOISE_INPUT = "tessary_noise_{}"
# Values drawn for each noise input, per phoneme id: the flow's noise has 192 channels for each
# audio frame, and these voices give at most about 9 frames an id. A text that needs more is run
# again with enough for 190 s of speech.
NOISE_CHANNELS = 192
NOISE_FRAMES_PER_ID = 16
NOISE_MAX_FRAMES = 16384


@dataclass(frozen=True)
class ModelRef:
    """A Piper voice in a model hub repository, by the path of its .onnx file."""

    repo: str
    path: str

    @property
    def name(self) -> str:
        return os.path.basename(self.path).removesuffix(".onnx")


PIPER_REPO = "rhasspy/piper-voices"
MODELS = {
    "cori-high": ModelRef(PIPER_REPO, "en/en_GB/cori/high/en_GB-cori-high.onnx"),
    "ljspeech-medium": ModelRef(PIPER_REPO, "en/en_US/ljspeech/medium/en_US-ljspeech-medium.onnx"),
    "john-medium": ModelRef(PIPER_REPO, "en/en_US/john/medium/en_US-john-medium.onnx"),
}


def download(model: ModelRef) -> tuple[str, str]:
    """Local paths of the model and its config (huggingface_hub's cache; offline once cached)."""
    from huggingface_hub import hf_hub_download

    onnx_path = hf_hub_download(model.repo, model.path)
    config_path = hf_hub_download(model.repo, model.path + ".json")
    return onnx_path, config_path


def file_digest(*paths: str) -> str:
    """SHA-256 over the files' bytes: a model's identity that survives unrelated hub commits."""
    h = hashlib.sha256()
    for path in paths:
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                h.update(block)
    return h.hexdigest()


def seed_noises(model_bytes: bytes) -> tuple[bytes, list[str]]:
    """The model with each RandomNormalLike node replaced by values read from a new input.

    Each new input is a flat float vector; the graph takes as many of its first values as the
    node's template tensor has and gives them the template's shape, so a short vector fails the
    run instead of repeating or padding noise. Returns the rewritten model and the inputs' names.
    """
    import onnx
    from onnx import TensorProto, helper

    model = onnx.load_from_string(model_bytes)
    graph = model.graph
    nodes, names = [], []
    for node in graph.node:
        if node.op_type != "RandomNormalLike":
            nodes.append(node)
            continue
        name = NOISE_INPUT.format(len(names))
        graph.input.append(helper.make_tensor_value_info(name, TensorProto.FLOAT, [f"{name}_size"]))
        graph.initializer.append(helper.make_tensor(f"{name}/start", TensorProto.INT64, [1], [0]))
        nodes += [
            helper.make_node("Shape", [node.input[0]], [f"{name}/shape"], name=f"{name}/Shape"),
            helper.make_node("ReduceProd", [f"{name}/shape"], [f"{name}/count"], name=f"{name}/Count", keepdims=1),
            helper.make_node("Slice", [name, f"{name}/start", f"{name}/count"], [f"{name}/values"],
                             name=f"{name}/Slice"),
            helper.make_node("Reshape", [f"{name}/values", f"{name}/shape"], list(node.output), name=f"{name}/Reshape"),
        ]
        names.append(name)
    del graph.node[:]
    graph.node.extend(nodes)
    return model.SerializeToString(), names


def convs_as_2d(model_bytes: bytes) -> bytes:
    """The model with each 1-D convolution run as a 2-D one over a single row.

    ONNX Runtime's CPU kernels for 2-D convolutions are faster than its 1-D ones on these
    models; the sums are the same products in another order, so the samples differ only by
    float rounding. Convolutions whose weights are computed in the graph are left as they are.
    """
    import onnx
    from onnx import TensorProto, helper, numpy_helper

    model = onnx.load_from_string(model_bytes)
    graph = model.graph
    weights = {tensor.name: tensor for tensor in graph.initializer}
    axis = "tessary_conv2d/axis"
    graph.initializer.append(helper.make_tensor(axis, TensorProto.INT64, [1], [2]))
    nodes = []
    for node in graph.node:
        weight = weights.get(node.input[1]) if node.op_type == "Conv" else None
        if weight is None or len(weight.dims) != 3:
            nodes.append(node)
            continue
        row_weight = numpy_helper.from_array(numpy_helper.to_array(weight)[:, :, None, :], f"{node.name}/weight2d")
        graph.initializer.append(row_weight)
        attributes = {}
        for attribute in node.attribute:
            value = helper.get_attribute_value(attribute)
            if attribute.name in ("kernel_shape", "dilations", "strides"):
                value = [1, *value]
            elif attribute.name == "pads":
                value = [0, value[0], 0, value[1]]
            attributes[attribute.name] = value
        rows, out = f"{node.name}/rows", f"{node.name}/rows_out"
        nodes += [
            helper.make_node("Unsqueeze", [node.input[0], axis], [rows], name=f"{node.name}/ToRows"),
            helper.make_node("Conv", [rows, row_weight.name, *node.input[2:]], [out], name=node.name, **attributes),
            helper.make_node("Squeeze", [out, axis], list(node.output), name=f"{node.name}/FromRows"),
        ]
    del graph.node[:]
    graph.node.extend(nodes)
    return model.SerializeToString()


def noise_seed(voice_id: str, text: str) -> int:
    return int.from_bytes(hashlib.sha256(f"{voice_id}\0{text}".encode()).digest()[:8], "little")


def noises_for(seed: int, count: int, size: int) -> list[np.ndarray]:
    """`count` independent standard normal vectors of `size` values, from the seed alone.

    Each vector has a generator of its own, so a longer draw only adds values at the end: a run
    gives the same sound whatever size was drawn, as long as it was enough.
    """
    return [np.random.Generator(np.random.PCG64(np.random.SeedSequence([seed, index])))
            .standard_normal(size, dtype=np.float32) for index in range(count)]


def noise_sizes(id_count: int) -> tuple[int, int]:
    """Values to draw for a run of that many phoneme ids: what nearly every text needs, then the most."""
    return (NOISE_CHANNELS * NOISE_FRAMES_PER_ID * max(id_count, 8), NOISE_CHANNELS * NOISE_MAX_FRAMES)


class SeededPiper:
    """One Piper voice, single-threaded, whose synthesis of a text depends only on that text."""

    def __init__(self, onnx_path: str, config_path: str, voice_id: str):
        import onnxruntime
        from piper import PiperVoice
        from piper.config import PiperConfig

        self.voice_id = voice_id
        with open(onnx_path, "rb") as f:
            rewritten, self._noise_inputs = seed_noises(f.read())
        rewritten = convs_as_2d(rewritten)
        options = onnxruntime.SessionOptions()
        # One thread: the stage runs one voice per core, and a fixed thread count keeps the
        # floating-point sums in one order.
        options.intra_op_num_threads = 1
        options.inter_op_num_threads = 1
        options.log_severity_level = 3
        self._session = onnxruntime.InferenceSession(rewritten, sess_options=options,
                                                     providers=["CPUExecutionProvider"])
        # piper-tts for the config and the phonemes (through its espeak-ng); the audio comes from
        # this session, run directly with the noise inputs.
        with open(config_path, encoding="utf-8") as f:
            config = PiperConfig.from_dict(json.load(f))
        self._piper = PiperVoice(session=self._session, config=config)
        self.sample_rate = config.sample_rate
        self._scales = np.array([config.noise_scale, config.length_scale, config.noise_w_scale], dtype=np.float32)
        self._speaker = None
        if config.num_speakers > 1:
            self._speaker = np.array([config.default_speaker_id or 0], dtype=np.int64)

    def phoneme_count(self, text: str) -> int:
        return sum(len(phonemes) for phonemes in self._piper.phonemize(text))

    def synthesise(self, text: str, attempt: int = 0) -> np.ndarray:
        """Float samples in [-1, 1] at sample_rate; empty when the text has no phonemes.

        Each attempt number draws other noise, for another take of the same text.
        """
        pieces = []
        seed = noise_seed(self.voice_id, text if attempt == 0 else f"{text}#{attempt}")
        for index, phonemes in enumerate(self._piper.phonemize(text)):
            if not phonemes:
                continue
            ids = self._piper.phonemes_to_ids(phonemes)
            pieces.append(self._run(ids, seed + index))
        if not pieces:
            return np.zeros(0, dtype=np.float32)
        return np.clip(np.concatenate(pieces), -1.0, 1.0).astype(np.float32)

    def _run(self, ids: list[int], seed: int) -> np.ndarray:
        import onnxruntime
        from onnxruntime.capi import onnxruntime_pybind11_state as state

        failure = None
        sizes = noise_sizes(len(ids))
        for size in sizes:
            feeds = {
                "input": np.array([ids], dtype=np.int64),
                "input_lengths": np.array([len(ids)], dtype=np.int64),
                "scales": self._scales,
            }
            if self._speaker is not None:
                feeds["sid"] = self._speaker
            feeds.update(zip(self._noise_inputs, noises_for(seed % (1 << 64), len(self._noise_inputs), size)))
            options = onnxruntime.RunOptions()
            if size != sizes[-1]:
                options.log_severity_level = 4  # a run short of noise is expected now and then: not logged
            try:
                return np.asarray(self._session.run(None, feeds, options)[0], dtype=np.float32).reshape(-1)
            except (state.Fail, state.RuntimeException) as error:
                failure = error  # most likely too little noise for a long text: try the larger size
        raise RuntimeError(f"Piper failed: {failure}")
