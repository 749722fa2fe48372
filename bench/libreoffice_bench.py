#!/usr/bin/env python3
"""Measures the LibreOffice reader through inkwright-rename --engine libreoffice: the time per
document with a warm office in every mode, the cost of the first start, and of an office
started for each document; then the hostile documents of tests/fixtures/broken (and an empty
and a plain-text .docx) under --engine auto in mode 3: the time each run takes and the peak
memory of its whole process tree (the program and any office it starts).

The document is the one of median size among FOLDER's documents (recursively). The time per
document with a warm office is the difference between a run over 1 + N copies of the path and a
run over 1, divided by N; one run per document pays the office's start every time.

Usage: libreoffice_bench.py [--rename PATH] [--copies N] [--hostile-only] FOLDER
"""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

BROKEN = Path(__file__).resolve().parents[1] / "tests/fixtures/broken"
SAMPLE_SECONDS = 0.005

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


def tree_rss_kb(group):
    """The resident memory of every process in the process group `group`, in KiB."""
    total = 0
    for entry in os.scandir("/proc"):
        if not entry.name.isdigit():
            continue
        try:
            with open(f"/proc/{entry.name}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            if int(fields[2]) == group:
                total += int(fields[21]) * os.sysconf("SC_PAGE_SIZE") // 1024
        except (OSError, IndexError, ValueError):
            pass
    return total


def seconds_and_peak_kb(command, env):
    """Runs `command` in a process group of its own; its time and its tree's peak memory."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=env, start_new_session=True)
    peak = 0
    while True:
        pid, _, usage = os.wait4(process.pid, os.WNOHANG)
        if pid == process.pid:
            # The program's own peak covers a run too short to be sampled.
            peak = max(peak, usage.ru_maxrss)
            break
        peak = max(peak, tree_rss_kb(process.pid))
        time.sleep(SAMPLE_SECONDS)
    elapsed = time.perf_counter() - start
    process.returncode = 0
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    return elapsed, peak


def hostile_documents(work):
    empty = Path(work) / "empty.docx"
    empty.write_bytes(b"")
    text = Path(work) / "plain-text.docx"
    text.write_text("Plain text that only looks like a document.\n" * 100)
    return [empty, text] + sorted(p for p in BROKEN.iterdir() if p.suffix != ".py")


def measure_hostile(args, work):
    destination = os.path.join(work, "hostile-out")
    os.mkdir(destination)
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(work, "cache"))
    print("Hostile documents under --engine auto, mode 3 (time, peak memory of the tree):")
    for document in hostile_documents(work):
        command = [args.rename, "--engine", "auto", "--mode", "3", "--words", "5", "--to",
                   destination, "--dry-run", "--", str(document)]
        elapsed, peak = seconds_and_peak_kb(command, env)
        print(f"  {document.name}: {elapsed * 1000:.0f} ms, {peak / 1024:.1f} MB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--rename", default=str(
        Path(__file__).resolve().parents[1] / "build/bin/inkwright-rename"))
    parser.add_argument("--copies", type=int, default=40)
    parser.add_argument("--hostile-only", action="store_true")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        measure_hostile(args, work)
    if args.hostile_only:
        return 0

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
