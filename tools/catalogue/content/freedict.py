"""FreeDict English–Japanese (Debian dict-freedict-eng-jpn, from Wiktionary, CC BY-SA 3.0), read
from its dictd files: numbered senses under each part of speech, each with Japanese renderings
and an English line saying which sense it is."""

from __future__ import annotations

import gzip
import re

from .jmdict import JapaneseSense

_B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
_POS = {"n": "n", "v": "v", "vt": "v", "vi": "v", "adj": "a", "adv": "r"}
_HEAD = re.compile(r"<([a-z]+)>\s*$")
_NUMBERED = re.compile(r"^\d+\.\s*(.*)$")


def _number(text: str) -> int:
    value = 0
    for ch in text:
        value = value * 64 + _B64.index(ch)
    return value


def parse_entry(text: str) -> list[JapaneseSense]:
    """'go … <v>\\n1. 動く, 行く\\nof a machine, to work\\n…' -> one sense per rendering line."""
    lines = text.split("\n")
    head = _HEAD.search(lines[0]) if lines else None
    pos = _POS.get(head.group(1), "") if head else ""
    senses = []
    body = [line for line in lines[1:] if line.strip()]
    at = 0
    while at < len(body):
        match = _NUMBERED.match(body[at])
        renderings = (match.group(1) if match else body[at]).strip()
        gloss = body[at + 1].strip() if at + 1 < len(body) and not _NUMBERED.match(body[at + 1]) else ""
        at += 2 if gloss else 1
        for form in (r.strip() for r in renderings.split(",")):
            if form and pos:
                senses.append(JapaneseSense(form, [gloss] if gloss else [], {pos}, False, False))
    return senses


class FreeDict:
    def __init__(self, prefix: str):
        with gzip.open(prefix + ".dict.dz") as f:
            self._data = f.read()
        self._index: dict[str, list[tuple[int, int]]] = {}
        with open(prefix + ".index", encoding="utf-8") as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if len(parts) == 3 and not parts[0].startswith("00database"):
                    self._index.setdefault(parts[0], []).append((_number(parts[1]), _number(parts[2])))

    def senses(self, word: str, pos: str) -> list[JapaneseSense]:
        found = []
        for offset, length in self._index.get(word, []):
            text = self._data[offset : offset + length].decode("utf-8", "replace")
            found.extend(s for s in parse_entry(text) if pos in s.pos)
        return found
