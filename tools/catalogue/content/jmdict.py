"""JMdict (PyPI jamdict-data, EDRDG, CC BY-SA): Japanese words found through their English senses."""

from __future__ import annotations

import re
import sqlite3
from dataclasses import dataclass

# Senses a learner should not be handed as the meaning of a plain English word.
_UNSUITABLE = {
    "archaism", "obsolete term", "obscure term", "slang", "vulgar expression or word", "derogatory",
    "sensitive", "rare", "dated term", "Internet slang", "manga slang", "jocular, humorous term",
    "children's language", "poetical term", "historical term", "abbreviation", "proverb",
    "idiomatic expression", "yojijukugo", "quotation", "full name of a particular person", "place name",
}
_ODD_FORMS = {"ateji (phonetic) reading", "irregular okurigana usage", "word containing irregular kana usage",
              "word containing irregular kanji usage", "word containing out-dated kanji",
              "out-dated or obsolete kana usage"}
_PAREN = re.compile(r"\s*\([^)]*\)\s*")
_COMMON = {"ichi1", "news1", "spec1", "gai1", "spec2", "news2", "ichi2", "gai2"}


def normal_gloss(text: str) -> tuple[str, bool]:
    """'to process (data)' -> ('process', True): the gloss without notes and whether it is a verb's."""
    text = _PAREN.sub(" ", text).strip().lower()
    verb = text.startswith("to ")
    if verb:
        text = text[3:]
    for article in ("a ", "an ", "the "):
        if text.startswith(article):
            text = text[len(article):]
    return text.strip(), verb


def pos_letters(tags: list[str]) -> set[str]:
    """JMdict's parts of speech as WordNet's letters."""
    letters = set()
    for tag in tags:
        if tag.startswith("noun") or tag.startswith("nouns which may"):
            letters.add("n")
        if "verb" in tag and not tag.startswith(("adverb", "noun or participle")) and "auxiliary" not in tag:
            letters.add("v")
        if tag.startswith("adjective") or tag.startswith("adjectival") or tag.startswith("pre-noun") \
                or tag == "noun or verb acting prenominally" or tag.startswith("'taru'"):
            letters.add("a")
        if tag.startswith("adverb"):
            letters.add("r")
    return letters


@dataclass
class JapaneseSense:
    form: str  # the word as written ("処理", "プロセス"; kana where usually written in kana)
    glosses: list[str]  # the sense's English glosses
    pos: set[str]  # WordNet letters
    suru: bool  # a noun that takes する to become a verb
    common: bool  # marked as a common word in JMdict's priority lists


class Jmdict:
    def __init__(self, path: str):
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        odd_kanji = {kid for (kid,) in db.execute("SELECT kid FROM KJI")}
        odd_kana = {kid for (kid,) in db.execute("SELECT kid FROM KNI")}
        common_kanji = {kid for kid, t in db.execute("SELECT kid, text FROM KJP") if t in _COMMON}
        common_kana = {kid for kid, t in db.execute("SELECT kid, text FROM KNP") if t in _COMMON}
        kanji, kana = {}, {}
        for kid, idseq, text in db.execute("SELECT ID, idseq, text FROM Kanji ORDER BY ID"):
            if kid not in odd_kanji:
                kanji.setdefault(idseq, []).append((text, kid in common_kanji))
        for kid, idseq, text in db.execute("SELECT ID, idseq, text FROM Kana ORDER BY ID"):
            if kid not in odd_kana:
                kana.setdefault(idseq, []).append((text, kid in common_kana))
        misc = {}
        for sid, text in db.execute("SELECT sid, text FROM misc"):
            misc.setdefault(sid, set()).add(text)
        kana_only = {sid for sid, tags in misc.items() if "word usually written using kana alone" in tags}
        pos = {}
        for sid, text in db.execute("SELECT sid, text FROM pos"):
            pos.setdefault(sid, []).append(text)
        glosses = {}
        for sid, text in db.execute("SELECT sid, text FROM SenseGloss WHERE lang = 'eng'"):
            glosses.setdefault(sid, []).append(text)
        self._by_gloss: dict[str, list[tuple[JapaneseSense, bool]]] = {}
        last_entry, last_pos = None, []
        for sid, idseq in db.execute("SELECT ID, idseq FROM Sense ORDER BY ID"):
            if idseq != last_entry:
                last_entry, last_pos = idseq, []
            tags = pos.get(sid) or last_pos  # a sense without its own tags has the previous sense's
            last_pos = tags
            if misc.get(sid, set()) & _UNSUITABLE:
                continue
            written = kana.get(idseq) if sid in kana_only or idseq not in kanji else kanji.get(idseq)
            if not written:
                continue
            form, common = written[0]
            sense = JapaneseSense(form, glosses.get(sid, []), pos_letters(tags),
                                  "noun or participle which takes the aux. verb suru" in tags, common)
            for gloss in sense.glosses:
                key, verb = normal_gloss(gloss)
                self._by_gloss.setdefault(key, []).append((sense, verb))
        db.close()

    def senses_glossed(self, word: str, pos: str) -> list[JapaneseSense]:
        """Senses that give `word` as one of their glosses under the card's part of speech."""
        found, seen = [], set()
        for sense, verb in self._by_gloss.get(word, []):
            fits = (verb and ("v" in sense.pos or sense.suru)) if pos == "v" else (pos in sense.pos and not verb)
            if fits and id(sense) not in seen:
                seen.add(id(sense))
                found.append(sense)
        return found

    @staticmethod
    def written_for(sense: JapaneseSense, pos: str) -> str:
        """The form a card shows: a する noun gets する when the card is a verb (処理する)."""
        if pos == "v" and sense.suru and "v" not in sense.pos:
            return sense.form + "する"
        return sense.form
