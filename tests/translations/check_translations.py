"""Every text of the app has a translation in each language, with the same placeholders."""

import re
import sys
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%\d")


def problems(path):
    found = []
    for context in ET.parse(path).getroot().iter("context"):
        name = context.find("name").text
        for message in context.iter("message"):
            source = message.find("source").text or ""
            translation = message.find("translation")
            text = translation.text or ""
            if translation.get("type") in ("unfinished", "obsolete", "vanished") or not text.strip():
                found.append(f"{name}: {source!r} has no translation")
            elif sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
                found.append(f"{name}: {source!r} -> {text!r} changes the placeholders")
    return found


def main(paths):
    failures = [f"{path}: {p}" for path in paths for p in problems(path)]
    for line in failures:
        print(line)
    print(f"{len(paths)} files checked, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
