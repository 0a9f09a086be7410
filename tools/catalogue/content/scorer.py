"""Cross-lingual similarity of short texts, with every embedding cached on disk by model and text.

The model runs when the catalogue is built, never in the app. Embeddings are kept in an SQLite
file so that a rebuild encodes only texts it has not seen; scores are rounded to three places
before any comparison, so that the last bits of a float never change a choice.
"""

from __future__ import annotations

import hashlib
import os
import sqlite3

import numpy as np

from .progress import Progress

DEFAULT_MODEL = "sentence-transformers/LaBSE"


class Scorer:
    def __init__(self, cache_folder: str, model_name: str = DEFAULT_MODEL):
        os.makedirs(cache_folder, exist_ok=True)
        tag = hashlib.sha1(model_name.encode()).hexdigest()[:12]
        self._db = sqlite3.connect(os.path.join(cache_folder, f"embeddings-{tag}.sqlite3"))
        self._db.execute("CREATE TABLE IF NOT EXISTS embedding (text TEXT PRIMARY KEY, vector BLOB NOT NULL)")
        self._model_name = model_name
        self._model = None
        self._vectors: dict[str, np.ndarray] = {}

    def prepare(self, texts) -> None:
        """Makes sure every text has an embedding, encoding only the ones not cached."""
        wanted = sorted(set(texts) - self._vectors.keys())
        missing = []
        for start in range(0, len(wanted), 500):
            chunk = wanted[start : start + 500]
            marks = ",".join("?" * len(chunk))
            found = dict(self._db.execute(f"SELECT text, vector FROM embedding WHERE text IN ({marks})", chunk))
            for text in chunk:
                if text in found:
                    self._vectors[text] = np.frombuffer(found[text], dtype=np.float32)
                else:
                    missing.append(text)
        if not missing:
            return
        model = self._load()
        progress = Progress("embedding", len(missing))
        # Sorted by length so that a batch pads little; the order depends on the texts alone.
        missing.sort(key=lambda t: (len(t), t))
        for start in range(0, len(missing), 256):
            batch = missing[start : start + 256]
            vectors = model.encode(batch, batch_size=64, normalize_embeddings=True, convert_to_numpy=True)
            rows = []
            for text, vector in zip(batch, vectors.astype(np.float32)):
                self._vectors[text] = vector
                rows.append((text, vector.tobytes()))
            with self._db:
                self._db.executemany("INSERT OR REPLACE INTO embedding VALUES (?, ?)", rows)
            progress.advance(len(batch))

    def similarity(self, a: str, b: str) -> float:
        return round(float(np.dot(self._vectors[a], self._vectors[b])), 3)

    def _load(self):
        if self._model is None:
            import torch
            from sentence_transformers import SentenceTransformer

            torch.set_num_threads(max(1, min(os.cpu_count() or 1, 8)))
            self._model = SentenceTransformer(self._model_name, device="cpu")
        return self._model
