"""WordNet 3.0 as Debian's wordnet-base installs it: index.*, data.*, *.exc and cntlist.rev."""

from __future__ import annotations

import os
from dataclasses import dataclass, field

POS = ("n", "v", "a", "r")  # noun, verb, adjective, adverb: the order ties are broken in
_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
# cntlist.rev's sense keys name the part of speech by number; 5 is an adjective satellite.
_KEY_POS = {"1": "n", "2": "v", "3": "a", "4": "r", "5": "a"}


@dataclass
class Synset:
    offset: int
    pos: str
    words: list[str]  # as the synset spells them, capitals kept ("WHO", "Diesel")
    definition: str
    examples: list[str] = field(default_factory=list)
    usage: list[str] = field(default_factory=list)  # usage domains: "slang", "archaism"...
    topics: list[str] = field(default_factory=list)  # topic domains: "geometry", "law"...

    def spells_lower(self, lemma: str) -> bool:
        """Whether the synset has `lemma` in lower case: not a name or an acronym sense."""
        for word in self.words:
            if word.lower() == lemma and word == word.lower():
                return True
        return False


@dataclass
class Sense:
    synset: Synset
    count: int  # times tagged in the SemCor corpora (cntlist.rev)


def split_gloss(gloss: str) -> tuple[str, list[str]]:
    """'definition; "example one"; "example two"' -> the definition and its examples."""
    quote = gloss.find('"')
    definition = (gloss if quote < 0 else gloss[:quote]).strip().rstrip("; ").strip()
    examples = []
    while 0 <= quote < len(gloss):
        close = gloss.find('"', quote + 1)
        if close < 0:
            break
        examples.append(gloss[quote + 1 : close].strip())
        quote = gloss.find('"', close + 1)
    return definition, examples


class WordNet:
    def __init__(self, folder: str = "/usr/share/wordnet"):
        self._data: dict[str, bytes] = {}
        self._index: dict[str, dict[str, list[int]]] = {p: {} for p in POS}
        self._counts: dict[tuple[str, str, int], int] = {}
        self.irregular: dict[str, set[str]] = {}  # form -> its lemmas (went -> go)
        self._cache: dict[tuple[str, int], Synset] = {}
        for pos, name in _FILES.items():
            with open(os.path.join(folder, "data." + name), "rb") as f:
                self._data[pos] = f.read()
            with open(os.path.join(folder, "index." + name), encoding="utf-8") as f:
                for line in f:
                    if line.startswith(" "):
                        continue
                    parts = line.split()
                    synsets = int(parts[2])
                    self._index[pos][parts[0]] = [int(o) for o in parts[-synsets:]]
            with open(os.path.join(folder, name + ".exc"), encoding="utf-8") as f:
                for line in f:
                    parts = line.split()
                    if len(parts) >= 2:
                        self.irregular.setdefault(parts[0], set()).update(parts[1:])
        with open(os.path.join(folder, "cntlist.rev"), encoding="utf-8") as f:
            for line in f:
                key, number, count = line.split()
                lemma, _, rest = key.partition("%")
                pos = _KEY_POS.get(rest[:1])
                if pos:
                    self._counts[(lemma, pos, int(number))] = int(count)

    def has(self, lemma: str) -> bool:
        return any(lemma in self._index[p] for p in POS)

    def senses(self, lemma: str, pos: str) -> list[Sense]:
        """The lemma's senses under one part of speech, in WordNet's order (most tagged first)."""
        offsets = self._index[pos].get(lemma, [])
        return [Sense(self.synset(pos, o), self._counts.get((lemma, pos, n + 1), 0)) for n, o in enumerate(offsets)]

    def synset(self, pos: str, offset: int) -> Synset:
        cached = self._cache.get((pos, offset))
        if cached:
            return cached
        data = self._data[pos]
        end = data.index(b"\n", offset)
        line = data[offset:end].decode("utf-8")
        head, _, gloss = line.partition(" | ")
        parts = head.split()
        count = int(parts[3], 16)
        words = [parts[4 + 2 * i].replace("_", " ") for i in range(count)]
        words = [w[: w.index("(")] if w.endswith(")") and "(" in w else w for w in words]  # "big(a)"
        at = 4 + 2 * count
        pointers = int(parts[at])
        usage, topics = [], []
        for i in range(pointers):
            symbol, target, target_pos = parts[at + 1 + 4 * i : at + 4 + 4 * i]
            if symbol == ";u":
                usage.append(self._first_word(target_pos, int(target)))
            elif symbol == ";c":
                topics.append(self._first_word(target_pos, int(target)))
        definition, examples = split_gloss(gloss)
        synset = Synset(offset, pos, words, definition, examples, usage, topics)
        self._cache[(pos, offset)] = synset
        return synset

    def _first_word(self, pos: str, offset: int) -> str:
        pos = "a" if pos == "s" else pos
        data = self._data[pos]
        end = data.index(b"\n", offset)
        return data[offset:end].split()[4].decode("utf-8").lower()
