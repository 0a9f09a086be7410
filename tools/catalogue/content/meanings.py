"""A meaning in Chinese and Japanese for the card's sense, checked against its English definition.

Every candidate, from any dictionary, is kept only when its cross-lingual similarity to the
card's sense ("word: definition") reaches the language's threshold; a field with nothing that
passes stays absent. The thresholds were set on shuffled pairs (a rendering against another
word's sense), so that few renderings of the wrong word pass.
"""

from __future__ import annotations

import re

CHINESE_THRESHOLD = 0.33
JAPANESE_THRESHOLD = 0.35
# Renderings and senses looked at per card: dictionaries list the common ones first.
MOST_CANDIDATES = 10
# How far below the best a second rendering may score and still be shown beside it.
SECOND_MARGIN = 0.06
# How far below a one-character rendering a longer one may score and still be preferred to it.
SINGLE_MARGIN = 0.1

_NOTES = re.compile(r"[（(][^）)]*[）)]|\[[^\]]*\]|<[^>]*>")
_HAN = re.compile(r"[\u3400-\u9fff\uf900-\ufaff]")
_LATIN = re.compile(r"[A-Za-z]")


def sense_text(word: str, definition: str) -> str:
    return f"{word}: {definition}"


def fit(to_word: float, to_sense: float) -> float:
    """How well a rendering fits a card: as a translation of the word, and of its sense."""
    return round(0.5 * to_word + 0.5 * to_sense, 3)


def clean_chinese(rendering: str) -> str | None:
    """A dictionary's rendering as a card shows it: notes in brackets dropped, none with gaps
    ("使...接受处理") or Latin letters."""
    text = _NOTES.sub("", rendering).strip(" .。,，;；")
    if not text or "..." in text or "…" in text or _LATIN.search(text) or not _HAN.search(text):
        return None
    return text


def is_single_character(text: str) -> bool:
    return len(text) == 1 and bool(_HAN.match(text))


def syllables(word: str) -> int:
    """Roughly how many syllables an English spelling has: its vowel groups, a silent final e
    left out (make 1, table 2, ability 4)."""
    groups = len(re.findall(r"[aeiouy]+", word))
    if word.endswith("e") and not word.endswith(("le", "ee")) and groups > 1:
        groups -= 1
    return max(groups, 1)


def pick(scored: list[tuple[str, float]], threshold: float, several_syllables: bool = True,
         most: int = 2) -> list[str]:
    """The renderings to show, best first: those that pass, at most `most`, close to the best.
    For a word of several syllables a one-character rendering only when no longer one passes
    (能力, not 才, for "ability") when the longer one scores nearly as well; a one-syllable word
    may have one (去 for "go")."""
    passing = [(t, s) for t, s in scored if s >= threshold]
    if not passing:
        return []
    best = max(s for _, s in passing)
    longer = [(t, s) for t, s in passing if not is_single_character(t)]
    if several_syllables and longer and max(s for _, s in longer) >= best - SINGLE_MARGIN:
        passing = longer
    passing.sort(key=lambda ts: (-ts[1], ts[0]))
    best = passing[0][1]
    chosen = []
    for text, score in passing:
        if len(chosen) == most or score < best - SECOND_MARGIN:
            break
        if any(text in c or c in text for c in chosen):
            continue
        chosen.append(text)
    return chosen


def chinese_candidates(lines: list[tuple[str, list[str]]], pos: str) -> list[str]:
    """The renderings of the dictionary's lines for the card's part of speech, in its order."""
    found = []
    for line_pos, renderings in lines:
        if line_pos != pos:
            continue
        for rendering in renderings:
            text = clean_chinese(rendering)
            if text and text not in found:
                found.append(text)
    return found[:MOST_CANDIDATES]


def japanese_score(cross: float, gloss_match: float, first_gloss: bool, common: bool) -> float:
    """How well a Japanese sense fits the card: the word against the card's sense, its English
    glosses against the card's definition, and small weights for a central, common word."""
    return round(0.8 * cross + 0.2 * gloss_match + 0.05 * first_gloss + 0.03 * common, 3)


def _is_kana(ch: str) -> bool:
    return "\u3041" <= ch <= "\u30ff" and ch != "\u30fb"


def contains_blocked(text: str, renderings: set[str]) -> bool:
    """Whether `text` holds a blocklisted rendering. One written in kana alone counts only as a
    whole run of kana (チョン, but not the チョン of ランチョン)."""
    for entry in renderings:
        start = text.find(entry)
        while start >= 0:
            if not all(_is_kana(c) for c in entry):
                return True
            end = start + len(entry)
            before = text[start - 1] if start > 0 else ""
            after = text[end] if end < len(text) else ""
            if not (before and _is_kana(before)) and not (after and _is_kana(after)):
                return True
            start = text.find(entry, start + 1)
    return False
