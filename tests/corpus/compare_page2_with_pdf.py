#!/usr/bin/env python3
"""Compares the words the LibreOffice reader finds at the start of page 2 with the PDF's page 2.

Every document in FOLDER (recursively) that LibreOffice reads is exported to PDF by the office
(on a private profile); for those whose PDF has a page 2, the name of mode 3 with X = 5 that
`inkwright-rename --engine libreoffice` gives is compared with pdftotext's text from page 2 on
(the mode reads on to the end, and a short page 2 may hold fewer words than asked). They agree
when, with white space removed and case folded, our words occur within the first 300 characters
of that text. Documents whose page 2 has fewer words than asked (they keep their own
name) are counted apart. A reader that crashes or hangs on any file fails the run.

Usage: compare_page2_with_pdf.py [--rename PATH] FOLDER
"""

import argparse
import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import office  # noqa: E402
from compare_with_libreoffice import clean, folded  # noqa: E402

FORMATS = {".docx", ".docm", ".dotx", ".dotm", ".doc", ".dot", ".odt", ".ott", ".fodt", ".rtf"}
WORDS = 5
WINDOW = 300
TIMEOUT_SECONDS = 60


def pdf_exports(files, outdir):
    """Exports every file to PDF; returns {file: pdf path}."""
    return office.convert_what_opens(files, outdir, "pdf", timeout=900)


def page_count(pdf):
    run = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True)
    for line in run.stdout.splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    return 0


def text_from_page_two(pdf):
    run = subprocess.run(["pdftotext", "-f", "2", "-enc", "UTF-8", str(pdf), "-"],
                         capture_output=True, text=True)
    return run.stdout


def our_words(rename, f, destination):
    """The name mode 3 gives, or None with the reason when the reader failed."""
    try:
        run = subprocess.run([rename, "--engine", "libreoffice", "--mode", "3", "--words",
                              str(WORDS), "--to", destination, "--dry-run", "--", f],
                             capture_output=True, text=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return None, "hang"
    if run.returncode < 0 or run.returncode > 2:
        return None, f"crash (status {run.returncode})"
    if " -> " not in run.stdout:
        return None, run.stderr.strip()[:200]
    name = Path(run.stdout.rsplit(" -> ", 1)[-1].strip()).name
    suffix = Path(f).suffix
    if suffix and name.endswith(suffix):
        name = name[: -len(suffix)]
    return name, run.stderr.strip()[:200]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--rename", default=str(
        Path(__file__).resolve().parents[2] / "build/bin/inkwright-rename"))
    args = parser.parse_args()

    files = sorted(str(p) for p in Path(args.folder).rglob("*")
                   if p.is_file() and p.suffix.lower() in FORMATS)
    agreed, compared, too_short, failures = 0, 0, [], []
    with tempfile.TemporaryDirectory() as work:
        destination = os.path.join(work, "out")
        os.mkdir(destination)
        pdfs = pdf_exports(files, work)
        for f, pdf in pdfs.items():
            if page_count(pdf) < 2:
                continue
            ours, errors = our_words(args.rename, f, destination)
            if ours is None:
                failures.append((f, errors))
                continue
            if ours == Path(f).stem:
                too_short.append(f)
                continue
            compared += 1
            page = folded(clean(text_from_page_two(pdf)))[:WINDOW]
            if folded(ours) in page:
                agreed += 1
            else:
                print(f"DISAGREE {f}\n   ours: {ours!r}\n   pdf:  {page[:120]!r}"
                      + (f"\n   errors: {errors}" if errors else ""))
    print(f"page 2: {agreed}/{compared} agree ({100.0 * agreed / max(compared, 1):.1f}%); "
          f"{len(too_short)} with fewer than {WORDS} words kept their names")
    for f, why in failures:
        print(f"FAILED {f}: {why}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
