#!/usr/bin/env python3
"""Compares the page count the own reader derives with the count the word processor stored.

For every OOXML and ODF document in FOLDER (recursively) the script prints the page count the
document stored (docProps/app.xml Pages, meta.xml meta:page-count), the one the own reader
derives from the breaks the document records (inkwright-pagecount) and the one of LibreOffice's
layout (its PDF export, counted by pdfinfo). It sums up, over the documents a word processor
saved that record rendered breaks (w:lastRenderedPageBreak, text:soft-page-break), how often
ours, the office's and the one under `--engine auto` (ours while it equals the stored count,
else the office's) equal the stored count, and lists the others with a reason. For the
documents the office lays out on two or more pages it also compares page 2 under `--engine auto`
(mode 3, X = 5) with the office's page 2, as compare_page2_with_pdf.py does.

Office results are kept in --cache (by the file's SHA-256), so that repeated runs do not start
the office again.

Usage: compare_pages_with_word.py [--build DIR] [--cache DIR] [--no-office] FOLDER
"""

import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
sys.path.insert(0, str(Path(__file__).resolve().parent))
import office  # noqa: E402
from compare_page2_with_pdf import page_count, text_from_page_two  # noqa: E402
from compare_with_libreoffice import clean, folded  # noqa: E402

OOXML = {".docx", ".docm", ".dotx", ".dotm"}
ODF = {".odt", ".ott"}
WORDS = 5
WINDOW = 300
TIMEOUT_SECONDS = 60
# Producers whose stored page count comes from their own layout.
WORD_PROCESSORS = re.compile(r"Microsoft Office Word|LibreOffice|OpenOffice|StarOffice")


class Record:
    """What a document says about its pages: producer, stored count, rendered breaks."""

    def __init__(self, producer="", stored=None, rendered=0):
        self.producer, self.stored, self.rendered = producer, stored, rendered


def read_ooxml(path):
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        app = z.read("docProps/app.xml").decode("utf-8", "replace") \
            if "docProps/app.xml" in names else ""
        main = next((n for n in names if re.fullmatch(r"word/document\d*\.xml", n)), None)
        body = z.read(main).decode("utf-8", "replace") if main else ""
    producer = re.search(r"<(?:\w+:)?Application>([^<]*)<", app)
    pages = re.search(r"<(?:\w+:)?Pages>\s*(\d+)\s*<", app)
    return Record(producer.group(1) if producer else "", int(pages.group(1)) if pages else None,
                  len(re.findall(r"<w:lastRenderedPageBreak\b", body)))


def read_odf(path):
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        meta = z.read("meta.xml").decode("utf-8", "replace") if "meta.xml" in names else ""
        content = z.read("content.xml").decode("utf-8", "replace") if "content.xml" in names else ""
    producer = re.search(r"<meta:generator>([^<]*)<", meta)
    pages = re.search(r'meta:page-count="(\d+)"', meta)
    return Record(producer.group(1) if producer else "", int(pages.group(1)) if pages else None,
                  len(re.findall(r"<text:soft-page-break\b", content)))


def read_record(path):
    try:
        return (read_ooxml if Path(path).suffix.lower() in OOXML else read_odf)(path)
    except (zipfile.BadZipFile, OSError, KeyError):
        return Record()


def our_counts(tool, files):
    """{file: page count} from inkwright-pagecount, for the files the own reader reads."""
    run = subprocess.run([tool, *files], capture_output=True, text=True, check=True)
    counts = {}
    for line in run.stdout.splitlines():
        fields = line.split("\t")
        if fields[0].isdigit():
            counts[fields[1]] = int(fields[0])
    return counts


def digest(path):
    return hashlib.sha256(Path(path).read_bytes()).hexdigest()


def office_pdfs(files, cache):
    """{file: PDF} of LibreOffice's layout, converting only what the cache lacks; a file the
    office could not open is remembered as such."""
    cache.mkdir(parents=True, exist_ok=True)
    keys = {f: digest(f) for f in files}
    missing = [f for f in files
               if not (cache / f"{keys[f]}.pdf").exists() and not (cache / keys[f]).exists()]
    if missing:
        with tempfile.TemporaryDirectory() as work:
            converted = office.convert_what_opens(missing, work, "pdf", timeout=900)
            for f in missing:
                if f in converted:
                    shutil.copyfile(converted[f], cache / f"{keys[f]}.pdf")
                else:
                    (cache / keys[f]).write_text("the office could not open it\n")
    return {f: cache / f"{keys[f]}.pdf" for f in files if (cache / f"{keys[f]}.pdf").exists()}


def page_two_name(rename, f, destination):
    """The name mode 3 gives under the automatic reader choice; None when the reader failed."""
    try:
        run = subprocess.run([rename, "--engine", "auto", "--mode", "3", "--words", str(WORDS),
                              "--to", destination, "--dry-run", "--", f],
                             capture_output=True, text=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return None
    if " -> " not in run.stdout:
        return None
    name = Path(run.stdout.rsplit(" -> ", 1)[-1].strip()).name
    suffix = Path(f).suffix
    return name[: -len(suffix)] if suffix and name.endswith(suffix) else name


def reason(record, ours):
    if record.stored < ours:
        return ("fewer pages stored than the recorded breaks make: the stored count is older "
                "than the breaks")
    return "more pages stored than the recorded breaks make: breaks went unrecorded"


def auto_count(f, record, ours, theirs):
    """The page count under `--engine auto`: the own one while it equals the stored one, else
    the office's (where it laid the document out)."""
    return ours[f] if ours[f] == record.stored else theirs.get(f, ours[f])


def summarise(kind, compared, records, ours, theirs):
    if not compared:
        print(f"\n{kind}: no document a word processor saved with rendered breaks")
        return
    total = len(compared)
    same = [f for f in compared if ours[f] == records[f].stored]
    office_same = sum(theirs.get(f) == records[f].stored for f in compared)
    auto_same = sum(auto_count(f, records[f], ours, theirs) == records[f].stored
                    for f in compared)
    print(f"\n{kind} saved by a word processor with rendered breaks: the stored count equals "
          f"ours on {percent(len(same), total)}, the office's on {percent(office_same, total)}, "
          f"the one under auto on {percent(auto_same, total)}")
    for f in compared:
        if f not in same:
            print(f"DIFFERS {f}: stored {records[f].stored}, ours {ours[f]}, office "
                  f"{theirs.get(f, '-')}: {reason(records[f], ours[f])}")


def percent(good, total):
    return f"{good}/{total} ({100.0 * good / max(total, 1):.1f}%)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--build", default=str(Path(__file__).resolve().parents[2] / "build"))
    parser.add_argument("--cache", default=os.path.join(tempfile.gettempdir(),
                                                        "inkwright-office-pages"))
    parser.add_argument("--no-office", action="store_true", help="leave the office out")
    args = parser.parse_args()
    tool = os.path.join(args.build, "bin", "inkwright-pagecount")
    rename = os.path.join(args.build, "bin", "inkwright-rename")

    files = sorted(str(p) for p in Path(args.folder).rglob("*")
                   if p.is_file() and p.suffix.lower() in OOXML | ODF)
    records = {f: read_record(f) for f in files}
    ours = our_counts(tool, files)
    pdfs = {} if args.no_office else office_pdfs(files, Path(args.cache))
    theirs = {f: page_count(pdf) for f, pdf in pdfs.items()}

    print("stored\tours\toffice\trendered\tproducer\tfile")
    for f in files:
        record = records[f]
        print(f"{record.stored}\t{ours.get(f, '-')}\t{theirs.get(f, '-')}\t{record.rendered}\t"
              f"{record.producer[:24]}\t{f}")
    for kind, suffixes in (("OOXML", OOXML), ("ODF", ODF)):
        compared = [f for f in files if Path(f).suffix.lower() in suffixes and f in ours
                    and WORD_PROCESSORS.search(records[f].producer) and records[f].stored
                    and records[f].rendered]
        summarise(kind, compared, records, ours, theirs)

    agreed, paged = 0, 0
    with tempfile.TemporaryDirectory() as destination:
        for f, pdf in pdfs.items():
            if Path(f).suffix.lower() not in OOXML or theirs[f] < 2:
                continue
            name = page_two_name(rename, f, destination)
            if name is None or name == Path(f).stem:
                continue
            paged += 1
            page = folded(clean(text_from_page_two(pdf)))[:WINDOW]
            if folded(name) in page:
                agreed += 1
            else:
                print(f"PAGE2 {f}\n   auto:   {name!r}\n   office: {page[:80]!r}")
    if pdfs:
        print(f"page 2 under auto agrees with the office on {percent(agreed, paged)} of the "
              f"OOXML documents the office lays out on two or more pages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
