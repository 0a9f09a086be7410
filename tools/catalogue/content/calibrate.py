"""python3 -m content.calibrate DETAILS CONTENT: how often a rendering of the wrong word passes.

Pairs each word's candidate renderings (from the --details file of a content run) with the
sense of another word drawn at random (fixed seed), and prints, per language, the share of
such wrong pairs that reach the threshold beside the share of the words' own candidates that do.
"""

from __future__ import annotations

import json
import os
import random
import sys

from . import meanings
from .scorer import Scorer


def main(argv) -> int:
    details_path, content_path = argv[:2]
    cache = argv[2] if len(argv) > 2 else os.path.join(os.path.expanduser("~/.cache"), "tessary-catalogue")
    details = [json.loads(line) for line in open(details_path, encoding="utf-8")]
    content = {row["word"]: row for row in map(json.loads, open(content_path, encoding="utf-8"))}
    scorer = Scorer(cache)
    rng = random.Random(20270102)
    words = [d["word"] for d in details]
    for language, key, threshold in (("Chinese", "chinese", meanings.CHINESE_THRESHOLD),
                                     ("Japanese", "japanese", meanings.JAPANESE_THRESHOLD)):
        own, wrong = [], []
        pairs = []
        for d in details:
            for text, score in d[key]:
                own.append(score)
                other = content[rng.choice(words)]
                if other["word"] != d["word"]:
                    pairs.append((text, other["word"], meanings.sense_text(other["word"], other["english_mean"])))
        scorer.prepare({t for pair in pairs for t in pair})
        wrong = [meanings.fit(scorer.similarity(a, w), scorer.similarity(a, b)) for a, w, b in pairs]
        for t in (threshold - 0.1, threshold - 0.05, threshold, threshold + 0.05, threshold + 0.1):
            print(f"{language}: threshold {t:.2f}: wrong pairs passing {sum(s >= t for s in wrong) / len(wrong):6.2%}, "
                  f"own candidates passing {sum(s >= t for s in own) / max(len(own), 1):6.2%}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
