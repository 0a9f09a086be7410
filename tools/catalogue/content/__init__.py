"""The catalogue's content: which words, which sense, and a meaning in each language.

Run by `tessary-catalogue build` as `python3 -m content` (with tools/catalogue on the path);
it writes one JSON object a line per word, which the builder joins with the phonetics.
"""
