#!/usr/bin/env python3
"""Measures the LibreOffice reader through inkwright-rename --engine libreoffice: the time per
document with a warm office in every mode, the cost of the first start, and of an office
started for each document.

The document is the one of median size among FOLDER's documents (recursively). The time per
document with a warm office is the difference between a run over 1 + N copies of the path and a
run over 1, divided by N; one run per document pays the office's start every time.

Usage: libreoffice_bench.py [--rename PATH] [--copies N] FOLDER
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

FORMATS = {".docx", ".docm", ".dotx", ".dotm", ".doc", ".dot", ".odt", ".ott", ".fodt", ".rtf"}
REPEATS = 5


def seconds(command, env=None):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                   check=False)
    return time.perf_counter() - start


def rename(args, mode, files, destination):
    command = [args.rename, "--engine", "libreoffice", "--mode", str(mode), "--words", "5",
               "--to", destination, "--dry-run"]
    if mode == 5:
        command += ["--page", "2"]
    return command + ["--"] + [str(f) for f in files]


def median_document(folder):
    files = sorted((p for p in Path(folder).rglob("*")
                    if p.is_file() and p.suffix.lower() in FORMATS), key=lambda p: p.stat().st_size)
    return files[len(files) // 2]


def warm_milliseconds(args, mode, document, destination):
    one = statistics.median(seconds(rename(args, mode, [document], destination))
                            for _ in range(REPEATS))
    many = statistics.median(
        seconds(rename(args, mode, [document] * (args.copies + 1), destination))
        for _ in range(REPEATS))
    return (many - one) / args.copies * 1000, one


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--rename", default=str(
        Path(__file__).resolve().parents[1] / "build/bin/inkwright-rename"))
    parser.add_argument("--copies", type=int, default=40)
    args = parser.parse_args()

    document = median_document(args.folder)
    print(f"Median document: {document.name} ({document.stat().st_size // 1024} KB)")
    with tempfile.TemporaryDirectory() as work:
        destination = os.path.join(work, "out")
        os.mkdir(destination)
        fresh = dict(os.environ, XDG_CACHE_HOME=os.path.join(work, "cache"))
        first = seconds(rename(args, 0, [document], destination), env=fresh)
        print(f"First start on a new profile, one document: {first * 1000:.0f} ms")
        print(f"Warm office, per document (median of {REPEATS}, {args.copies} copies):")
        for mode in range(6):
            per_document, single_run = warm_milliseconds(args, mode, document, destination)
            print(f"  mode {mode}: {per_document:.1f} ms per document; "
                  f"one run with its own office start {single_run * 1000:.0f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
