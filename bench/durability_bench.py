#!/usr/bin/env python3
"""Measures what it costs to have every copy on the disk before it gets its final name: copies
of a folder of documents written to temporary names and renamed, (a) with no sync, (b) with an
fdatasync of each copy before its rename, (c) with one syncfs for each group of copies before
their renames. The destination lies on the file system of OUTDIR.

Usage: durability_bench.py DOCUMENTS OUTDIR [--group N] [--repeats N]
"""

import argparse
import ctypes
import os
import shutil
import statistics
import time
from pathlib import Path

LIBC = ctypes.CDLL("libc.so.6", use_errno=True)


def copy_to_temporary(source, folder, index):
    temporary = folder / f".copy-{index}.tmp"
    with open(source, "rb") as src, open(temporary, "wb") as dst:
        size = os.fstat(src.fileno()).st_size
        while size > 0:
            size -= os.copy_file_range(src.fileno(), dst.fileno(), size)
        return temporary, os.dup(dst.fileno())


def publish(temporary, index):
    os.rename(temporary, temporary.with_name(f"copy-{index}.docx"))


def run(files, folder, strategy, group):
    start = time.perf_counter()
    pending = []
    for index, source in enumerate(files):
        temporary, fd = copy_to_temporary(source, folder, index)
        if strategy == "fdatasync":
            os.fdatasync(fd)
        os.close(fd)
        pending.append((temporary, index))
        if strategy != "syncfs" or len(pending) == group or index == len(files) - 1:
            if strategy == "syncfs":
                fd = os.open(folder, os.O_RDONLY)
                LIBC.syncfs(fd)
                os.close(fd)
            for item in pending:
                publish(*item)
            pending.clear()
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("documents")
    parser.add_argument("outdir")
    parser.add_argument("--group", type=int, default=100)
    parser.add_argument("--repeats", type=int, default=5)
    args = parser.parse_args()
    files = sorted(Path(args.documents).glob("*.docx"))
    print(f"{len(files)} documents, {sum(f.stat().st_size for f in files) / 1e6:.1f} MB, "
          f"syncfs group {args.group}, median of {args.repeats} runs:")
    for strategy in ("none", "fdatasync", "syncfs"):
        times = []
        for _ in range(args.repeats):
            folder = Path(args.outdir, "durability-bench")
            shutil.rmtree(folder, ignore_errors=True)
            folder.mkdir(parents=True)
            os.sync()
            times.append(run(files, folder, strategy, args.group))
            shutil.rmtree(folder)
        print(f"  {strategy:10} {statistics.median(times):.3f} s "
              f"(min {min(times):.3f}, max {max(times):.3f})")


if __name__ == "__main__":
    main()
