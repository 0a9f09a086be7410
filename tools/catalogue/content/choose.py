"""Which words become cards, and which of their senses a card shows.

Pure functions over the sources, so that the rules can be tested with small fixtures.
"""

from __future__ import annotations

import re
from dataclasses import dataclass, field

from .wordnet import POS, Sense

# Senses that never reach a card: offensive, vulgar, slang, archaic, dialect, and senses that
# are really a name, an abbreviation or a form of another word.
UNSUITABLE_USAGE = {
    "slang", "disparagement", "ethnic_slur", "obscenity", "archaism", "dialect", "regionalism",
    "trade_name", "trademark", "acronym", "abbreviation", "street_name", "combining_form",
    "african_american_vernacular_english",
}
# Senses a learner is unlikely to meet first: a specialist's field ("geometry", "law").
SPECIALIST_WEIGHT = 0.3
# Below this many tagged uses the corpus counts say little, and the sense the bilingual
# dictionaries list first decides.
WEAK_EVIDENCE = 5
# How much nearer the dictionary's renderings another sense must be to win over WordNet's first.
FIRST_SENSE_PRIOR = 0.03
TAXON_PENALTY = 0.05


def load_list(path: str) -> set[str]:
    """A reviewed list file: one entry a line, '#' comments and blank lines ignored."""
    entries = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                entries.add(line.lower())
    return entries


def suitable(sense: Sense, lemma: str) -> bool:
    synset = sense.synset
    return bool(synset.definition) and synset.spells_lower(lemma) and not (set(synset.usage) & UNSUITABLE_USAGE)


def offensive(senses: list[Sense]) -> bool:
    """A word with any vulgar or slur sense is left out: a learner would meet it with the word."""
    return any({"obscenity", "ethnic_slur", "disparagement"} & set(s.synset.usage) for s in senses)


def weight(sense: Sense) -> float:
    return sense.count * (SPECIALIST_WEIGHT if sense.synset.topics else 1.0)


def regular_bases(word: str) -> list[tuple[str, bool]]:
    """What a regular inflection could come from, each with whether only an adjective can be that
    base (a comparative): days -> day, studied -> study, getting -> get, faster -> fast."""
    bases = []
    for suffix, repl, adjective in (("ies", "y", False), ("es", "", False), ("s", "", False), ("ied", "y", False),
                                    ("ed", "", False), ("ed", "e", False), ("ing", "", False), ("ing", "e", False),
                                    ("er", "", True), ("er", "e", True), ("est", "", True), ("est", "e", True),
                                    ("ier", "y", True), ("iest", "y", True)):
        if word.endswith(suffix) and len(word) - len(suffix) >= 2:
            stem = word[: len(word) - len(suffix)]
            bases.append((stem + repl, adjective))
            if suffix in ("ed", "ing", "er", "est") and len(stem) > 2 and stem[-1] == stem[-2]:
                bases.append((stem[:-1], adjective))  # stopped -> stop
    return bases


def inflected_forms(word: str, extra: list[str]) -> set[str]:
    """The forms an example may use for `word` (its own, and the dictionary's irregular ones)."""
    forms = {word, word + "s", word + "es", word + "ed", word + "ing", word + "er", word + "est", word + "d"}
    if word.endswith("e"):
        forms |= {word[:-1] + "ing", word + "d", word + "r", word + "st"}
    if word.endswith("y"):
        forms |= {word[:-1] + "ies", word[:-1] + "ied", word[:-1] + "ier", word[:-1] + "iest", word[:-1] + "ily"}
    if len(word) > 2 and word[-1] not in "aeiouwxy" and word[-2] in "aeiou":
        forms |= {word + word[-1] + "ed", word + word[-1] + "ing", word + word[-1] + "er"}
    forms |= {f.lower() for f in extra}
    return forms


_TOKEN = re.compile(r"[a-z]+(?:-[a-z]+)*")


def uses_word(example: str, forms: set[str]) -> bool:
    tokens = _TOKEN.findall(example.lower())
    return any(t in forms or any(part in forms for part in t.split("-")) for t in tokens)


@dataclass
class Choice:
    word: str
    pos: str
    sense: Sense
    definition: str
    example: str | None
    alternatives: list[Sense] = field(default_factory=list)  # the part of speech's other suitable senses


def part_of_speech(senses_by_pos: dict[str, list[Sense]], dictionary_order: list[str]) -> str | None:
    """The part of speech the word is used as most: its tagged uses, else the bilingual
    dictionary's first line, else the part of speech with most senses."""
    present = [p for p in POS if senses_by_pos.get(p)]
    if not present:
        return None
    uses = {p: sum(weight(s) for s in senses_by_pos[p]) for p in present}
    best = max(present, key=lambda p: uses[p])
    if uses[best] >= WEAK_EVIDENCE:
        return best
    for p in dictionary_order:
        if p in present:
            return p
    return max(present, key=lambda p: len(senses_by_pos[p]))


def definition_text(definition: str) -> str:
    """The definition whole, up to its first clause boundary (';')."""
    return definition.split(";", 1)[0].strip().rstrip(",:").strip()


def choose_sense(senses: list[Sense], similarity: list[float] | None) -> Sense:
    """The sense with most tagged uses when it has clearly more than the others (at least
    WEAK_EVIDENCE and twice the next); otherwise, among the senses with at least half the top's
    uses, the one closest to the bilingual dictionary's first renderings (`similarity`, one per
    sense), if known; WordNet's order breaks ties."""
    weights = [weight(s) for s in senses]
    order = sorted(range(len(senses)), key=lambda i: (-weights[i], i))
    top = weights[order[0]]
    second = weights[order[1]] if len(order) > 1 else 0.0
    if not similarity or (top >= WEAK_EVIDENCE and top >= 2 * second):
        return senses[order[0]]
    contenders = [i for i in order if weights[i] >= top / 2] if top >= WEAK_EVIDENCE else order
    # WordNet lists a word's commonest sense first even among untagged ones, more often than not;
    # a taxonomist's sense ("herbs of the genus Medicago" for "medic") seldom is the one met.
    def score(i):
        taxon = TAXON_PENALTY if re.search(r"\b(genus|family) [A-Z]", senses[i].synset.definition) else 0.0
        return round(similarity[i] + FIRST_SENSE_PRIOR * (i == 0) - taxon, 3)

    return senses[max(contenders, key=lambda i: (score(i), -i))]


def pick_example(sense: Sense, forms: set[str]) -> str | None:
    for example in sense.synset.examples:
        if uses_word(example, forms):
            return example
    return None


def known_word(lines) -> bool:
    """Whether the bilingual dictionary has the word, in lower case, with a rendering of its own
    (not only "the past tense of ...")."""
    from .meanings import clean_chinese

    return bool(lines) and any(clean_chinese(r) and not any(m in r for m in NAME_MARKS)
                               for _, renderings in lines for r in renderings)


# How a bilingual dictionary marks a rendering that is a name.
NAME_MARKS = ("人名", "地名", "姓氏", "男子名", "女子名", "希腊神话", "罗马神话", "部族")


def used_in_lower_case(senses: list[Sense]) -> bool:
    """Whether the corpus saw the word in one of its lower-case senses at all."""
    return any(s.count > 0 for s in senses)


def base_of(word: str, dictionary_base: str | None, irregular: set[str], is_lemma, is_adjective) -> str | None:
    """The lemma `word` is an inflected form of, if it is one (went -> go, days -> day, faster ->
    fast; not challenger -> challenge, which is a word of its own)."""
    if dictionary_base and dictionary_base != word:
        return dictionary_base
    for lemma in sorted(irregular):
        if lemma != word:
            return lemma
    for base, adjective in regular_bases(word):
        if base != word and (is_adjective(base) if adjective else is_lemma(base)):
            return base
    return None


def keeps_inflected(word: str, base: str | None, frequency) -> bool:
    """An inflected form stays only when it is used more than its lemma, as a word of its own:
    data, media, species, statistics, clothes, tired; not days, went or studies."""
    return base is None or frequency(word) > frequency(base)


def select(candidates_in_order: list[str], admissible, wanted: int, must: set[str]) -> list[str]:
    """Every admissible word of `must` (the exam lists), then admissible words in frequency order
    until there are `wanted`."""
    chosen = [w for w in sorted(must) if admissible(w)]
    taken = set(chosen)
    for word in candidates_in_order:
        if len(taken) >= wanted:
            break
        if word not in taken and admissible(word):
            taken.add(word)
            chosen.append(word)
    return sorted(taken)
