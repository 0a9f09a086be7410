/*
 * Holds the credits as two fixed tables, one for the sources of the word list and one for the
 * libraries and fonts, each handed out by reference. Entries are stored in English and translated
 * only when shown, and the order here is the order in which they are listed.
 */
#include "Controllers/About/Credits.h"

#include <QCoreApplication>

namespace tessary {

// Built on the first call and kept until the program ends, so the reference stays valid.
// QT_TRANSLATE_NOOP only marks its text for the translation tools and yields it unchanged. That
// English is the lookup key, so rewording an entry parts it from its translations until they are
// updated as well.
const std::vector<Credit>& catalogueCredits() {
    static const std::vector<Credit> credits{
        {QT_TRANSLATE_NOOP("Credits",
                           "The word list, built from the sources below, is distributed under the Creative "
                           "Commons Attribution-ShareAlike 4.0 licence"),
         "CC BY-SA 4.0", ""},
        {QT_TRANSLATE_NOOP("Credits", "WordNet 3.0: words, parts of speech, English meanings and examples"),
         "WordNet 3.0 licence", "WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved."},
        {QT_TRANSLATE_NOOP("Credits", "JMdict: Japanese meanings"), "CC BY-SA 3.0",
         "These files are the property of the Electronic Dictionary Research and Development Group, and are "
         "used in conformance with the Group's licence."},
        {QT_TRANSLATE_NOOP("Credits", "FreeDict English–Japanese (FreeDict + WikDict, from Wiktionary)"),
         "CC BY-SA 3.0", "Karl Bartel and the Wiktionary contributors."},
        {QT_TRANSLATE_NOOP("Credits", "ECDICT: Chinese meanings and the exam word lists"), "MIT",
         "skywind3000 and contributors."},
        {QT_TRANSLATE_NOOP("Credits", "wordfreq: how common each word is"), "CC BY-SA 4.0 (data)",
         "Robyn Speer; includes data from SUBTLEX, OpenSubtitles, Wikipedia, the Google Books Ngrams and the Leeds "
         "Internet Corpus."},
        {QT_TRANSLATE_NOOP("Credits", "The CMU Pronouncing Dictionary: US phonetics"), "BSD",
         "Copyright (C) 1993-2015 Carnegie Mellon University."},
        {QT_TRANSLATE_NOOP("Credits", "espeak-ng: UK phonetics and the speech of words without a recording"),
         "GPL-3.0-or-later", ""},
        {QT_TRANSLATE_NOOP("Credits", "LaBSE: checking each meaning against its English sense"), "Apache-2.0",
         "Feng, Yang, Cer, Arivazhagan and Wang, Language-agnostic BERT Sentence Embedding, Google."},
    };
    return credits;
}

// These are proper names, so they carry no translation mark. espeak-ng stands in both tables:
// there as a source of phonetics and speech, here as a library.
const std::vector<Credit>& libraryCredits() {
    static const std::vector<Credit> credits{
        {"Qt 6", "LGPL-3.0", "The Qt Company Ltd and other contributors."},
        {"SQLite", "Public domain", ""},
        {"simdjson", "Apache-2.0", ""},
        {"mpg123", "LGPL-2.1", ""},
        {"espeak-ng", "GPL-3.0-or-later", ""},
        {"ALSA library", "LGPL-2.1", ""},
        {"Fontconfig", "MIT", ""},
        {"Open Sans", "Apache-2.0 / OFL-1.1", ""},
        {"Noto Color Emoji, Noto Sans CJK", "OFL-1.1", ""},
    };
    return credits;
}

}  // namespace tessary
