"""The content stage's rules: word choice, sense choice and the meanings kept."""

import os
import re
import tempfile
import unittest

from content import choose, meanings
from content.ecdict import parse_exchange, parse_translation
from content.jmdict import normal_gloss, pos_letters
from content.wordnet import Sense, Synset, WordNet


def write_wordnet(folder, synsets, index, counts, irregular=()):
    """A tiny WordNet: synsets is {pos: [(key, words, pointers, gloss)]}, index is
    {pos: {lemma: [keys]}}, counts is {(lemma, pos, sense number): count}. Offsets are byte
    offsets, as in the real files; every one is eight digits, so lines keep their length."""
    names = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
    header = "  1 licence header\n"
    templates, offsets = {}, {}
    for pos in names:
        at = len(header)
        templates[pos] = []
        for key, words, pointers, gloss in synsets.get(pos, []):
            offsets[key] = at
            ptr = "".join(f" {sym} {{{target}}} {tpos} 0000" for sym, target, tpos in pointers)
            word_part = " ".join(f"{w.replace(' ', '_')} 0" for w in words)
            line = f"{{{key}}} 03 {pos} {len(words):02x} {word_part} {len(pointers):03d}{ptr} | {gloss}\n"
            templates[pos].append(line)
            at += len(re.sub(r"\{[^}]*\}", "0" * 8, line).encode())

    def filled(text):
        for key, offset in offsets.items():
            text = text.replace("{" + key + "}", f"{offset:08d}")
        return text

    for pos, name in names.items():
        with open(os.path.join(folder, "data." + name), "w", encoding="utf-8") as f:
            f.write(filled(header + "".join(templates[pos])))
        with open(os.path.join(folder, "index." + name), "w", encoding="utf-8") as f:
            f.write(header)
            for lemma, keys in sorted(index.get(pos, {}).items()):
                f.write(filled(f"{lemma} {pos} {len(keys)} 0 {len(keys)} 0 " + " ".join("{" + k + "}" for k in keys)) + "  \n")
        with open(os.path.join(folder, name + ".exc"), "w", encoding="utf-8") as f:
            f.writelines(f"{form} {lemma}\n" for form, lemma in irregular if pos == "v")
    number = {"n": 1, "v": 2, "a": 3, "r": 4}
    with open(os.path.join(folder, "cntlist.rev"), "w", encoding="utf-8") as f:
        for (lemma, pos, sense_number), count in counts.items():
            f.write(f"{lemma}%{number[pos]}:00:00:: {sense_number} {count}\n")


class WordNetReader(unittest.TestCase):
    def test_senses_counts_names_usage_and_topics(self):
        with tempfile.TemporaryDirectory() as folder:
            write_wordnet(
                folder,
                {"n": [("fig", ["sector"], [(";c", "geo", "n")], 'a plane figure bounded by two radii'),
                       ("group", ["sector", "business sector"], [], 'a social group that forms part of the society; '
                                                                     '"the public sector"'),
                       ("geo", ["geometry"], [], "the pure mathematics of points and lines"),
                       ("who", ["World Health Organization", "WHO"], [], "a United Nations agency"),
                       ("gook", ["gook", "slant-eye"], [(";u", "slur", "n")], "(slang) a disparaging term"),
                       ("slur", ["ethnic slur"], [], "a offensive term")]},
                {"n": {"sector": ["fig", "group"], "who": ["who"], "gook": ["gook"], "geometry": ["geo"],
                       "ethnic_slur": ["slur"]}},
                {("sector", "n", 1): 5, ("sector", "n", 2): 4},
                irregular=[("went", "go")],
            )
            wordnet = WordNet(folder)
            sector = wordnet.senses("sector", "n")
            self.assertEqual([s.count for s in sector], [5, 4])
            self.assertEqual(sector[0].synset.topics, ["geometry"])
            self.assertEqual(sector[1].synset.definition, "a social group that forms part of the society")
            self.assertEqual(sector[1].synset.examples, ["the public sector"])
            self.assertFalse(wordnet.senses("who", "n")[0].synset.spells_lower("who"))
            self.assertEqual(wordnet.senses("gook", "n")[0].synset.usage, ["ethnic_slur"])
            self.assertEqual(wordnet.irregular["went"], {"go"})
            self.assertEqual(wordnet.senses("sector", "v"), [])
            # The geometric figure is a specialist's sense: the social group wins on weighted counts.
            self.assertIs(choose.choose_sense(sector, None), sector[1])


def sense(definition, count=0, topics=(), usage=(), words=None, examples=()):
    return Sense(Synset(0, "n", words or ["w"], definition, list(examples), list(usage), list(topics)), count)


class SenseChoice(unittest.TestCase):
    def test_part_of_speech(self):
        cases = [
            # tagged uses decide when there are enough of them
            ({"v": [sense("utter a shrill cry", 2)], "a": [sense("high-pitched", 9)]}, ["v"], "a"),
            ({"n": [sense("binding agreement", 19), sense("bid", 2)], "v": [sense("enter into", 8)]}, [], "n"),
            # too few: the bilingual dictionary's first line
            ({"n": [sense("x", 1)], "v": [sense("y", 1)]}, ["v", "n"], "v"),
            # nothing at all: the part of speech with most senses
            ({"n": [sense("x")], "a": [sense("y"), sense("z")]}, [], "a"),
        ]
        for by_pos, order, expected in cases:
            with self.subTest(expected=expected, order=order):
                self.assertEqual(choose.part_of_speech(by_pos, order), expected)

    def test_sense_by_counts_then_by_the_dictionary(self):
        bonus = [sense("anything that tends to arouse", 1), sense("an additional payment to employees", 0)]
        self.assertIs(choose.choose_sense(bonus, None), bonus[0])
        self.assertIs(choose.choose_sense(bonus, [0.2, 0.6]), bonus[1])
        process = [sense("a course of action", 63), sense("(psychology) cognitive act", 25, topics=["psychology"])]
        self.assertIs(choose.choose_sense(process, [0.1, 0.9]), process[0])

    def test_definition_is_whole_up_to_its_first_clause(self):
        self.assertEqual(choose.definition_text("a payment to employees; beyond what is due"), "a payment to employees")
        long = "a " + "very " * 40 + "long sense"
        self.assertEqual(choose.definition_text(long), long)

    def test_example_uses_the_word_in_some_form(self):
        cases = [("study", [], "We studied the plans", True), ("run", [], "He was running late", True),
                 ("make", [], "She is making tea", True), ("go", ["went"], "They went home", True),
                 ("stop", [], "The bus stopped", True), ("child", ["children"], "The children play", True),
                 ("bank", [], "The river overflowed", False), ("art", [], "an artful dodge", False)]
        for word, extra, example, expected in cases:
            with self.subTest(word=word):
                self.assertEqual(choose.uses_word(example, choose.inflected_forms(word, extra)), expected)
        chosen = sense("x", examples=["the river bank", "he banks on it"])
        self.assertEqual(choose.pick_example(chosen, choose.inflected_forms("bank", [])), "the river bank")
        self.assertIsNone(choose.pick_example(sense("x", examples=["nothing here"]), {"bank"}))


class WordChoice(unittest.TestCase):
    def test_inflected_forms_stay_only_when_used_more_than_their_lemma(self):
        zipf = {"data": 5.3, "datum": 2.5, "days": 5.6, "day": 6.0, "clothes": 4.8, "cloth": 3.9, "went": 5.7,
                "go": 6.5, "tired": 5.0, "tire": 3.9}
        zipf.update({"challenger": 4.0, "challenge": 5.0, "faster": 4.9, "fast": 5.2})
        lemmas = {"day", "datum", "cloth", "go", "tire", "study", "challenge", "fast"}
        adjectives = {"fast"}
        cases = [("data", "datum", set(), True), ("days", None, set(), False), ("clothes", "cloth", set(), True),
                 ("went", None, {"go"}, False), ("tired", None, set(), True), ("study", None, set(), True),
                 ("challenger", None, set(), True), ("faster", None, set(), False)]
        for word, dictionary_base, irregular, kept in cases:
            with self.subTest(word=word):
                base = choose.base_of(word, dictionary_base, irregular, lambda w: w in lemmas,
                                      lambda w: w in adjectives)
                self.assertEqual(choose.keeps_inflected(word, base, lambda w: zipf.get(w, 0.0)), kept)

    def test_a_word_needs_a_rendering_of_its_own(self):
        self.assertTrue(choose.known_word([("a", ["疲累的", "厌倦的"])]))
        self.assertFalse(choose.known_word([("v", ["announce的过去式"])]))
        self.assertFalse(choose.known_word([]))
        self.assertFalse(choose.known_word(None))

    def test_exam_words_first_then_frequency_until_enough(self):
        ok = lambda w: w not in {"the", "gook"}  # noqa: E731
        words = choose.select(["the", "time", "gook", "year", "way", "day"], ok, 4, {"abjure", "gook"})
        self.assertEqual(words, ["abjure", "time", "way", "year"])

    def test_list_files(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "list.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# a comment\n\nGook\ncoon  # trailing note\n淫穴\n")
            self.assertEqual(choose.load_list(path), {"gook", "coon", "淫穴"})


class Meanings(unittest.TestCase):
    def test_dictionary_lines(self):
        lines = parse_translation("n. 程序, 进行, 过程\\nvt. 加工, 使...接受处理\\n[计] 进程\\na. 经加工的")
        self.assertEqual(lines, [("n", ["程序", "进行", "过程"]), ("v", ["加工", "使...接受处理"]), ("a", ["经加工的"])])
        self.assertEqual(meanings.chinese_candidates(lines, "v"), ["加工"])
        self.assertEqual(parse_exchange("0:go/1:p"), ("go", []))
        self.assertEqual(parse_exchange("s:abilities"), (None, ["abilities"]))

    def test_renderings_as_a_card_shows_them(self):
        cases = [("(使)接近", "接近"), ("使...接受处理", None), ("DOS命令", None), ("  能力 ", "能力"),
                 ("[经] 奖金", "奖金"), ("abc", None)]
        for raw, expected in cases:
            with self.subTest(raw=raw):
                self.assertEqual(meanings.clean_chinese(raw), expected)

    def test_pick(self):
        T = 0.45
        cases = [
            ([("扇形", 0.21), ("部门", 0.48), ("部分", 0.32)], ["部门"]),  # the card's sense, not the first line
            ([("才", 0.50), ("能力", 0.76)], ["能力"]),
            ([("法", 0.55), ("方法", 0.50)], ["方法"]),  # a longer rendering that passes beats one character
            ([("暗", 0.68), ("呈黑", 0.54)], ["暗"]),  # unless it scores far lower
            ([("铝", 0.80)], ["铝"]),  # one character when nothing longer passes
            ([("过程", 0.76), ("过程中", 0.74), ("程序", 0.72)], ["过程", "程序"]),  # no near-duplicates
            ([("过程", 0.76), ("加工", 0.60)], ["过程"]),  # too far below the best
            ([("信じる", 0.30)], []),  # nothing passes: no meaning
        ]
        for scored, expected in cases:
            with self.subTest(scored=scored):
                self.assertEqual(meanings.pick(scored, T), expected)
        # A one-syllable word keeps its best rendering, one character or not.
        self.assertEqual(meanings.pick([("去", 0.65), ("走", 0.62), ("运转", 0.44)], T, several_syllables=False),
                         ["去", "走"])
        self.assertEqual(meanings.pick([("去", 0.60), ("运转", 0.55)], T, several_syllables=True), ["运转"])

    def test_syllables(self):
        for word, count in (("go", 1), ("make", 1), ("table", 2), ("ability", 4), ("free", 1), ("rhythm", 1)):
            with self.subTest(word=word):
                self.assertEqual(meanings.syllables(word), count)

    def test_blocked_renderings(self):
        blocked = {"淫穴", "チョン", "気違い"}
        cases = [("淫穴", True), ("ゴキブリ、チョン", True), ("ランチョン", False), ("チョンマゲ", False),
                 ("気違いじみた", True), ("午餐", False)]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(meanings.contains_blocked(text, blocked), expected)

    def test_japanese_glosses_and_parts_of_speech(self):
        self.assertEqual(normal_gloss("to process (data)"), ("process", True))
        self.assertEqual(normal_gloss("the public"), ("public", False))
        self.assertEqual(pos_letters(["noun (common) (futsuumeishi)", "noun or participle which takes the aux. verb suru"]),
                         {"n"})
        self.assertEqual(pos_letters(["Godan verb with 'ku' ending", "intransitive verb"]), {"v"})
        self.assertEqual(pos_letters(["adjectival nouns or quasi-adjectives (keiyodoshi)"]), {"a"})
        self.assertEqual(pos_letters(["adverb (fukushi)"]), {"r"})


if __name__ == "__main__":
    unittest.main()
