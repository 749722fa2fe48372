#!/usr/bin/env python3
"""Compares the names inkwright-rename gives with names made from LibreOffice's text export.

For every document in FOLDER (recursively) of the formats we read natively, the name of mode 0
with X = 10 is compared with the same word take and cleaning applied to LibreOffice's plain-text
export of the same file (paragraph ends as spaces). They agree when, with all white space
removed and letter case folded, one is a prefix of the other. Files LibreOffice cannot open are
left out. A reader that crashes or hangs on any file fails the run.

Usage: compare_with_libreoffice.py [--rename PATH] [--words N] FOLDER
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
from collections import defaultdict
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import office  # noqa: E402

FORMATS = {
    ".docx": "ooxml", ".docm": "ooxml", ".dotx": "ooxml", ".dotm": "ooxml",
    ".doc": "doc", ".dot": "doc",
    ".odt": "odt", ".ott": "odt", ".fodt": "odt",
}
FORBIDDEN = "\t\r\n/\\*:?<>|"
# The office's text export puts list numbers and bullets before list paragraphs; a word
# processor's story text holds neither. Since a label cannot be told from text that merely looks
# like one, the names agree when ours matches the export with or without such labels.
LIST_LABEL = re.compile(r"^ *(?:[\u2022\u25e6\u25aa\u25a0\u25a1\u25cf\u25cb\u25c6\u25c7\u25ba"
                        r"\u25b8\u2013\u2212\u00b7\uf0b7\uf0a7*-]|\(?(?:\d+(?:\.\d+)*[.)]|\d+(?:\.\d+)+"
                        r"|[A-Za-z][.)]|[ivxlcdmIVXLCDM]+[.)]))[ \t]+", re.MULTILINE)
TIMEOUT_SECONDS = 30


def take_first_words(text, x):
    trimmed = text.strip(" ")
    if x <= 0 or not trimmed:
        return ""
    pieces = trimmed.split(" ")
    if len(pieces) < x:
        return ""
    return " ".join(pieces[:x]).strip(" ")


def allowed(c):
    if c in "\n\r" or 32 <= ord(c) <= 126:
        return True
    if ord(c) < 160:
        return False
    return unicodedata.category(c) not in ("Cc", "Cf", "Cs", "Co", "Cn", "Zl", "Zp")


def clean(name):
    name = "".join(c for c in name if c not in FORBIDDEN)
    return "".join(c for c in name if allowed(c)).lstrip(".")


def expected_name(text, x, source):
    normalised = text.replace("\n", " ")
    name = take_first_words(normalised, x)
    name = clean(name) if name else ""
    return name or Path(source).stem


def folded(text):
    return "".join(text.split()).casefold()


def agree(a, b):
    a, b = folded(a), folded(b)
    return a.startswith(b) or b.startswith(a)


def libreoffice_texts(files, outdir):
    """Converts every file to UTF-8 text; returns {file: text}."""
    texts = office.convert_what_opens(files, outdir, "txt:Text (encoded):UTF8")
    return {f: txt.read_text(encoding="utf-8-sig", errors="replace") for f, txt in texts.items()}


def our_name(rename, f, x, destination):
    try:
        run = subprocess.run([rename, "--mode", "0", "--words", str(x), "--to", destination,
                              "--dry-run", "--", f], capture_output=True, text=True,
                             timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return None, "hang"
    if run.returncode < 0 or run.returncode > 2:
        return None, f"crash (status {run.returncode})"
    target = run.stdout.rsplit(" -> ", 1)[-1].strip()
    name = Path(target).name
    suffix = Path(f).suffix
    if suffix and name.endswith(suffix):
        name = name[: -len(suffix)]
    return name, run.stderr.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--rename", default=str(Path(__file__).resolve().parents[2] / "build/bin/inkwright-rename"))
    parser.add_argument("--words", type=int, default=10)
    args = parser.parse_args()

    files = sorted(str(p) for p in Path(args.folder).rglob("*")
                   if p.is_file() and p.suffix.lower() in FORMATS)
    totals = defaultdict(lambda: [0, 0])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        destination = os.path.join(work, "out")
        os.mkdir(destination)
        texts = libreoffice_texts(files, work)
        for f in files:
            ours, errors = our_name(args.rename, f, args.words, destination)
            if ours is None:
                failures.append((f, errors))
                continue
            if f not in texts:
                continue
            theirs = expected_name(texts[f], args.words, f)
            unlabelled = expected_name(LIST_LABEL.sub("", texts[f]), args.words, f)
            kind = FORMATS[Path(f).suffix.lower()]
            totals[kind][1] += 1
            if agree(ours, theirs) or agree(ours, unlabelled):
                totals[kind][0] += 1
            else:
                print(f"DISAGREE {f}\n   ours:   {ours!r}\n   office: {unlabelled!r}"
                      + (f"\n   errors: {errors[:200]}" if errors else ""))
    for kind, (good, total) in sorted(totals.items()):
        print(f"{kind}: {good}/{total} agree ({100.0 * good / max(total, 1):.1f}%)")
    for f, why in failures:
        print(f"FAILED {f}: {why}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
