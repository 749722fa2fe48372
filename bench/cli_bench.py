#!/usr/bin/env python3
"""Measures the command line over many documents: --jobs 2 against --jobs 1 on a thousand typical
documents (side by side, against cp of the same files), and one process over 10,000 and 100,000
small documents given through --files-from (time and peak resident memory).

Usage: cli_bench.py [--rename PATH] [--work DIR] [--repeats N] [--large N] [--part all|jobs|small]
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from make_documents import CONTENT_TYPES, PACKAGE_RELS, W, write_docx  # noqa: E402


def run_measured(command, env, stdin=None):
    """Runs `command`; returns (seconds, peak resident memory in MB, exit status). The peak is
    measured by /usr/bin/time: the resource usage of a child forked from this process would count
    the pages of this (large) Python process that the child had before it ran the program. The
    processor time (user + system) is printed too: on a shared machine it tells the cost apart
    from the wait for a processor."""
    with tempfile.NamedTemporaryFile() as usage:
        start = time.perf_counter()
        status = subprocess.run(["/usr/bin/time", "-q", "-f", "%M %U %S", "-o", usage.name]
                                + command, stdin=stdin, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, env=env).returncode
        seconds = time.perf_counter() - start
        peak, user, system = Path(usage.name).read_text().split()[-3:]
        print(f"    {Path(command[0]).name}: {seconds:.2f} s, processor {float(user) + float(system):.2f} s")
        return seconds, int(peak) / 1024.0, status


def typical_documents(folder, count):
    folder.mkdir(parents=True, exist_ok=True)
    rng = random.Random(42)
    files = []
    for i in range(count):
        path = folder / f"document{i:04}.docx"
        write_docx(path, 2, 20, rng, pictures=1, picture_size=rng.randint(25, 95) * 1024)
        files.append(path)
    return files


def small_documents(folder, count):
    """`count` one-paragraph documents, each named by its own first words."""
    folder.mkdir(parents=True, exist_ok=True)
    files = []
    for i in range(count):
        path = folder / f"small{i}.docx"
        body = (f'<w:body><w:p><w:r><w:t>Minutes of meeting {i} on the budget</w:t></w:r></w:p>'
                '</w:body>')
        with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as docx:
            docx.writestr("[Content_Types].xml", CONTENT_TYPES)
            docx.writestr("_rels/.rels", PACKAGE_RELS)
            docx.writestr("word/document.xml", f'<w:document xmlns:w="{W}">{body}</w:document>')
        files.append(path)
    return files


def rename(args, files, destination, jobs, env, extra=()):
    destination.mkdir()
    command = [args.rename, "--engine", "native", "--mode", "0", "--words", "5", "--to",
               str(destination), "--jobs", str(jobs), *extra]
    if "--files-from" in extra:
        return run_measured(command, env)
    return run_measured(command + ["--"] + [str(f) for f in files], env)


def jobs_against_one(args, work, env):
    files = typical_documents(work / "typical", 1000)
    size = sum(f.stat().st_size for f in files) / 1e6
    times = {1: [], 2: [], "cp": []}
    for repeat in range(args.repeats):
        for jobs in (1, 2):
            out = work / f"out{jobs}-{repeat}"
            seconds, mb, status = rename(args, files, out, jobs, env)
            times[jobs].append(seconds)
            print(f"  run {repeat + 1}: --jobs {jobs} {seconds:.2f} s, peak {mb:.1f} MB, "
                  f"status {status}")
            shutil.rmtree(out)
        copied = work / f"copied-{repeat}"
        copied.mkdir()
        times["cp"].append(run_measured(["cp", "--"] + [str(f) for f in files] + [str(copied)],
                                        env)[0])
        shutil.rmtree(copied)
    one, two, cp = (statistics.median(times[k]) for k in (1, 2, "cp"))
    print(f"1000 typical documents ({size:.0f} MB), medians of {args.repeats}: --jobs 1 {one:.2f} s,"
          f" --jobs 2 {two:.2f} s (ratio {two / one:.2f}), cp {cp:.2f} s "
          f"(--jobs 2 / cp {two / cp:.2f})")


def many_small(args, work, env):
    results = {}
    for count in (args.large // 10, args.large):
        files = small_documents(work / f"small{count}", count)
        listing = work / f"list{count}"
        listing.write_bytes(b"".join(bytes(f) + b"\0" for f in files))
        out = work / f"many{count}"
        seconds, mb, status = rename(args, files, out, 2, env,
                                     ("-0", "--files-from", str(listing), "--quiet"))
        copies = sum(1 for _ in out.iterdir())
        results[count] = seconds
        print(f"{count:,} small documents via --files-from: {seconds:.2f} s, peak {mb:.1f} MB, "
              f"status {status}, {copies:,} copies")
        shutil.rmtree(out)
        shutil.rmtree(work / f"small{count}")
    small, large = results[args.large // 10], results[args.large]
    print(f"time of {args.large:,} / time of {args.large // 10:,}: {large / small:.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rename", default=str(HERE.parent / "build/bin/inkwright-rename"))
    parser.add_argument("--work", help="a folder for the documents (default: a temporary one)")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--large", type=int, default=100000)
    parser.add_argument("--part", choices=("all", "jobs", "small"), default="all")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(dir=args.work) as folder:
        work = Path(folder)
        env = dict(os.environ, XDG_STATE_HOME=str(work / "state"))
        if args.part in ("all", "jobs"):
            jobs_against_one(args, work, env)
        if args.part in ("all", "small"):
            many_small(args, work, env)


if __name__ == "__main__":
    main()
