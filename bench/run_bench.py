#!/usr/bin/env python3
"""Measures the rename engine through inkwright-rename: the cost of reading the first words of a
very long document against a short one, peak memory in every mode, and a thousand renames
against cp copying the same files.

Usage: run_bench.py [--rename PATH] [--documents DIR]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPEATS = 15


def run_measured(command):
    """Runs `command`; returns (seconds, peak resident memory in MB, exit status)."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    return time.perf_counter() - start, usage.ru_maxrss / 1024.0, os.waitstatus_to_exitcode(status)


ENGINE = "native"


def rename_command(rename, mode, words, destination, files, page=None):
    command = [rename, "--engine", ENGINE, "--mode", str(mode), "--words", str(words),
               "--to", destination, "--dry-run"]
    if page is not None:
        command += ["--page", str(page)]
    return command + ["--"] + [str(f) for f in files]


def median_seconds(command):
    return statistics.median(run_measured(command)[0] for _ in range(REPEATS))


def first_words_cost(rename, documents, destination):
    print("Reading the first 5 words (mode 0), median of", REPEATS, "runs of the whole process:")
    for fmt in ("docx", "odt", "doc"):
        short, long = documents / f"short.{fmt}", documents / f"long.{fmt}"
        if not (short.exists() and long.exists()):
            print(f"  {fmt}: documents missing, skipped")
            continue
        a = median_seconds(rename_command(rename, 0, 5, destination, [short]))
        b = median_seconds(rename_command(rename, 0, 5, destination, [long]))
        print(f"  {fmt}: 1 page {a * 1000:.1f} ms, 2000 pages {b * 1000:.1f} ms, ratio {b / a:.2f}")


def peak_memory(rename, documents, destination):
    print("Peak memory (MB) and time (s) per mode, X = 5 (mode 5: page 1500):")
    for name in ("long.docx", "pictures.docx", "long.odt", "pictures.fodt", "long.doc"):
        path = documents / name
        if not path.exists():
            continue
        cells = []
        for mode in range(6):
            seconds, mb, status = run_measured(
                rename_command(rename, mode, 5, destination, [path], 1500 if mode == 5 else None))
            cells.append(f"{mb:5.1f}/{seconds:4.2f}" + ("" if status == 0 else f"!{status}"))
        print(f"  {name:14} " + "  ".join(cells))


def thousand_renames(rename, documents):
    files = sorted((documents / "typical").glob("*.docx"))
    with tempfile.TemporaryDirectory() as work:
        ours, theirs = Path(work, "renamed"), Path(work, "copied")
        ours.mkdir()
        theirs.mkdir()
        t_cp, _, _ = run_measured(["cp", "--"] + [str(f) for f in files] + [str(theirs)])
        command = rename_command(rename, 0, 5, str(ours), files)
        command.remove("--dry-run")
        t_ours, mb, status = run_measured(command)
        size = sum(f.stat().st_size for f in files) / 1e6
        print(f"{len(files)} typical documents ({size:.0f} MB): cp {t_cp:.2f} s, "
              f"inkwright-rename {t_ours:.2f} s (ratio {t_ours / t_cp:.2f}, peak {mb:.1f} MB, "
              f"status {status}, {len(list(ours.iterdir()))} copies)")


def main():
    global ENGINE
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rename", default=str(HERE.parent / "build/bin/inkwright-rename"))
    parser.add_argument("--documents", help="folder of documents made by make_documents.py")
    parser.add_argument("--engine", default=ENGINE, help="the reader to measure (default native)")
    args = parser.parse_args()
    ENGINE = args.engine
    with tempfile.TemporaryDirectory() as work:
        documents = Path(args.documents) if args.documents else Path(work, "documents")
        if not args.documents:
            subprocess.run([sys.executable, str(HERE / "make_documents.py"), str(documents)], check=True)
        destination = Path(work, "out")
        destination.mkdir()
        first_words_cost(args.rename, documents, str(destination))
        peak_memory(args.rename, documents, str(destination))
        thousand_renames(args.rename, documents)


if __name__ == "__main__":
    main()
