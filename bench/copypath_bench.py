#!/usr/bin/env python3
"""Times the copy path against cp, side by side in pairs (rename, cp, rename, cp, ...), medians of
the pairs' ratios (the dry run, which reads and copies nothing, tells the reading's share): in memory (sources, destination and TMPDIR on a tmpfs) with a thousand typical
documents and with a folder of real ones; on the disk, each command followed by `sync -f` of its
destination; and on the disk with TMPDIR on a tmpfs against TMPDIR on the disk.

Usage: copypath_bench.py [--rename PATH] [--corpus DIR] [--disk DIR] [--memory DIR] [--pairs N]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from cli_bench import typical_documents  # noqa: E402

FORMATS = (".docx", ".doc", ".odt")


def timed(command, env, sync_folder=None):
    start = time.perf_counter()
    subprocess.run(command, env=env, check=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    if sync_folder is not None:
        subprocess.run(["sync", "-f", str(sync_folder)], check=True)
    return time.perf_counter() - start


def rename_command(args, files, destination, extra=()):
    return [args.rename, "--engine", "native", "--mode", "0", "--words", "5", "--to",
            str(destination), "--jobs", "2", "--quiet", *extra, "--"] + [str(f) for f in files]


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def pairs(args, run_a, run_b):
    """Runs a and b in turn; returns the medians of a, of b and of the pairwise ratios a / b."""
    a_times, b_times, ratios = [], [], []
    run_a()
    run_b()
    for _ in range(args.pairs):
        a, b = run_a(), run_b()
        a_times.append(a)
        b_times.append(b)
        ratios.append(a / b)
    return statistics.median(a_times), statistics.median(b_times), statistics.median(ratios)


def against_cp(args, label, files, work, env, sync=False, extra=()):
    def rename():
        out = fresh(work / "renamed")
        return timed(rename_command(args, files, out, extra), env, out if sync else None)

    def cp():
        out = fresh(work / "copied")
        return timed(["cp", "--"] + [str(f) for f in files] + [str(out)], env,
                     out if sync else None)

    size = sum(f.stat().st_size for f in files) / 1e6
    a, b, ratio = pairs(args, rename, cp)
    suffix = " + sync -f" if sync else ""
    print(f"{label}: {len(files)} documents, {size:.0f} MB: inkwright-rename --jobs 2 {' '.join(extra)}{suffix} "
          f"{a:.2f} s, cp{suffix} {b:.2f} s, ratio {ratio:.2f} (median of {args.pairs} pairs)")


def temporary_on_tmpfs(args, files, work, memory, env):
    on_disk = fresh(work / "tmp")
    on_tmpfs = fresh(memory / "tmp")

    def with_temporary(folder):
        def run():
            out = fresh(work / "renamed")
            return timed(rename_command(args, files, out), dict(env, TMPDIR=str(folder)), out)
        return run

    a, b, ratio = pairs(args, with_temporary(on_tmpfs), with_temporary(on_disk))
    print(f"disk, TMPDIR on a tmpfs {a:.2f} s against TMPDIR on the disk {b:.2f} s: ratio "
          f"{ratio:.2f} (median of {args.pairs} pairs)")


def corpus_documents(corpus):
    return sorted(p for p in Path(corpus).rglob("*") if p.is_file() and p.suffix.lower() in FORMATS)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rename", default=str(HERE.parent / "build/bin/inkwright-rename"))
    parser.add_argument("--corpus", help="a folder of real .docx, .doc and .odt documents")
    parser.add_argument("--disk", default=str(HERE.parent / "build"),
                        help="a folder on the disk for the disk figures")
    parser.add_argument("--memory", default="/dev/shm", help="a folder on a tmpfs")
    parser.add_argument("--pairs", type=int, default=5)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(dir=args.memory) as m, \
            tempfile.TemporaryDirectory(dir=args.disk) as d:
        memory, disk = Path(m), Path(d)
        memory_env = dict(os.environ, TMPDIR=str(fresh(memory / "tmp")),
                          XDG_STATE_HOME=str(memory / "state"))
        typical = typical_documents(memory / "typical", 1000)
        against_cp(args, "memory, typical", typical, memory, memory_env)
        against_cp(args, "memory, typical, reading alone", typical, memory, memory_env,
                   extra=("--dry-run",))
        if args.corpus:
            real = [Path(shutil.copy(f, fresh(memory / "real" / str(i))))
                    for i, f in enumerate(corpus_documents(args.corpus))]
            against_cp(args, "memory, real", real, memory, memory_env)
        disk_env = dict(os.environ, TMPDIR=str(fresh(disk / "tmp")),
                        XDG_STATE_HOME=str(disk / "state"))
        on_disk = typical_documents(disk / "typical", 1000)
        against_cp(args, "disk, typical", on_disk, disk, disk_env, sync=True)
        temporary_on_tmpfs(args, on_disk, disk, memory, disk_env)


if __name__ == "__main__":
    main()
