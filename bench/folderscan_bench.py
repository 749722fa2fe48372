#!/usr/bin/env python3
"""Add All over a tree of 100,000 files in 5,000 folders against `find TREE -type f` on the same
tree, side by side in one run (warm caches, median of several runs each).

Usage: folderscan_bench.py BENCH_EXECUTABLE [--tree DIR] [--repeats N]
BENCH_EXECUTABLE is the build's bin/folderscan_bench. Without --tree the tree is made in a
temporary folder and removed afterwards.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

TOP_FOLDERS = 50
SUB_FOLDERS = 99  # per top folder: 50 + 50 * 99 = 5,000 folders
FILES_PER_FOLDER = 20  # 100,000 files
EXTENSIONS = ("docx", "doc", "odt", "txt", "pdf")


def make_tree(root):
    folders = []
    for top in range(TOP_FOLDERS):
        folder = root / f"project {top:02d}"
        folders.append(folder)
        folders += [folder / f"chapter {sub:02d}" for sub in range(SUB_FOLDERS)]
    for folder in folders:
        folder.mkdir(parents=True)
        for n in range(FILES_PER_FOLDER):
            (folder / f"document {n:02d}.{EXTENSIONS[n % len(EXTENSIONS)]}").touch()
    return len(folders), len(folders) * FILES_PER_FOLDER


def timed(command, env=None):
    start = time.perf_counter()
    result = subprocess.run(command, check=True, capture_output=True, text=True, env=env)
    return time.perf_counter() - start, result.stdout


def fields(line):
    return dict(pair.split("=", 1) for pair in line.split())


def measure(bench, tree, repeats):
    env = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    find = ["find", str(tree), "-type", "f"]
    scan = [bench, str(tree), "*"]
    timed(find)
    timed(scan, env)
    find_runs, scan_runs, process_runs = [], [], []
    last = {}
    for _ in range(repeats):
        seconds, out = timed(find)
        find_runs.append(seconds)
        found = len(out.splitlines())
        seconds, out = timed(scan, env)
        process_runs.append(seconds)
        last = fields(out)
        scan_runs.append(float(last["seconds"]))
    return statistics.median(find_runs), statistics.median(scan_runs), \
        statistics.median(process_runs), found, last


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench")
    parser.add_argument("--tree")
    parser.add_argument("--repeats", type=int, default=7)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="folderscan-") as scratch:
        tree = Path(args.tree) if args.tree else Path(scratch) / "tree"
        if not args.tree:
            folders, files = make_tree(tree)
            print(f"tree: {files} files in {folders} folders")
        find_s, scan_s, process_s, found, last = measure(args.bench, tree, args.repeats)
    print(f"find -type f:        {find_s * 1000:8.1f} ms  ({found} files)")
    print(f"Add All, in process: {scan_s * 1000:8.1f} ms  ({last['files']} rows, "
          f"{last['folders']} folders)  ratio {scan_s / find_s:.2f}")
    print(f"Add All, process:    {process_s * 1000:8.1f} ms  (with start-up)  "
          f"ratio {process_s / find_s:.2f}")
    print(f"window: {last['pump_passes']} event passes, {last['paints_during_walk']} paints "
          f"during the walk, longest wait {last['longest_ms_without_events']} ms in the walk, "
          f"{last['listing_ms_without_events']} ms listing files without events")
    return 0 if scan_s <= 5 * find_s else 1


if __name__ == "__main__":
    sys.exit(main())
