#!/usr/bin/env python3
"""Measures how fast and how small the refusal of each broken fixture stays: every fixture in
tests/fixtures/broken is renamed in every mode with inkwright-rename (native engine, dry run),
and the wall time and peak resident memory of each run are printed against the bars of one
second and 64 MB. Use a build without sanitizers, whose memory is the program's own.

Usage: bench_broken_fixtures.py --rename PATH
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

FIXTURES = Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "broken"
TIME_BAR_SECONDS = 1.0
MEMORY_BAR_MB = 64.0


def run_measured(command):
    """Runs `command`; returns (seconds, peak resident memory in MB)."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    return time.perf_counter() - start, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rename", required=True)
    args = parser.parse_args()
    over = 0
    with tempfile.TemporaryDirectory() as destination:
        for fixture in sorted(FIXTURES.iterdir()):
            if fixture.suffix == ".py":
                continue
            for mode in range(6):
                command = [args.rename, "--engine", "native", "--mode", str(mode), "--words", "5",
                           "--to", destination, "--dry-run"]
                command += ["--page", "3"] if mode == 5 else []
                seconds, megabytes = run_measured(command + ["--", str(fixture)])
                within = seconds <= TIME_BAR_SECONDS and megabytes <= MEMORY_BAR_MB
                over += not within
                print(f"{fixture.name:45} mode {mode}  {seconds * 1000:7.0f} ms  "
                      f"{megabytes:6.1f} MB  {'ok' if within else 'OVER'}")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
