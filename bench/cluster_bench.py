#!/usr/bin/env python3
"""Measures many processes over one list on this machine, as a cluster's job array runs them:
documents per second for 1, 2, 4 and 8 processes, each taking its --shard of the list into one
shared folder; and the cost of --resume over journals that hold 100,000 rows.

Usage: cluster_bench.py [--rename PATH] [--work DIR] [--documents N] [--rows N] [--repeats N]
                        [--part all|cluster|resume] [--pin]
"""

import argparse
import hashlib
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
from cli_bench import small_documents  # noqa: E402

PROCESSES = (1, 2, 4, 8)


def rename_command(args, listing, destination, extra=()):
    return [args.rename, "--engine", "native", "--mode", "0", "--words", "4", "--to",
            str(destination), "--jobs", "1", "--quiet", "-0", "--files-from", str(listing),
            *extra]


def write_list(path, files):
    path.write_bytes(b"".join(bytes(f) + b"\0" for f in files))


def run_processes(commands, env, pin):
    """Starts every command at once; returns the seconds until the last one ended."""
    cores = os.cpu_count() or 1
    start = time.perf_counter()
    running = []
    for index, command in enumerate(commands):
        prefix = ["taskset", "-c", str(index % cores)] if pin else []
        running.append(subprocess.Popen(prefix + command, stdout=subprocess.DEVNULL, env=env))
    statuses = [process.wait() for process in running]
    seconds = time.perf_counter() - start
    if any(statuses):
        sys.exit(f"a process failed: {statuses}")
    return seconds


def cluster(args, work, env):
    files = small_documents(work / "documents", args.documents)
    listing = work / "list"
    write_list(listing, files)
    print(f"{args.documents:,} small documents, one process per shard, --jobs 1 each, "
          f"{os.cpu_count()} cores{', pinned with taskset' if args.pin else ''}, "
          f"median of {args.repeats}:")
    for count in PROCESSES:
        times = [shard_run(args, work, env, listing, count) for _ in range(args.repeats)]
        seconds = statistics.median(times)
        print(f"  {count} process{'es' if count > 1 else ''}: {seconds:.2f} s, "
              f"{args.documents / seconds:,.0f} documents/s "
              f"(runs: {', '.join(f'{t:.2f}' for t in times)} s)")


def shard_run(args, work, env, listing, count):
    """The seconds `count` processes take over the list, each with its shard, into one folder."""
    out = work / f"out{count}"
    out.mkdir()
    shards = [("--shard", f"{k}/{count}") for k in range(1, count + 1)] if count > 1 else [()]
    seconds = run_processes([rename_command(args, listing, out, shard) for shard in shards],
                            env, args.pin)
    if sum(1 for _ in out.iterdir()) != args.documents:
        sys.exit("the shards did not copy every document once")
    shutil.rmtree(out)
    return seconds


def synthetic_journal(runs, rows, destination):
    """A journal of `rows` copies with the settings of the runs below, whose sources do not
    exist: its rows are indexed and looked up like any others."""
    runs.mkdir(parents=True, exist_ok=True)
    os.chmod(runs, 0o700)
    path = runs / "000001-2000-01-01T00-00-00.000Z.tsv"
    digest = hashlib.sha256(b"x").hexdigest()
    with open(path, "w") as journal:
        journal.write("inkwright run journal\t3\n")
        journal.write(f"run\tmode=0\twords=4\tpage=0\tdestination={destination}\n")
        journal.write("source\ttarget\tstatus\twords\treason\tsize\tmtime_ns\tsha256\tdevice\t"
                      "inode\n")
        for i in range(rows):
            journal.write(f"/gone/source{i:06}.docx\t{destination}/Gone {i}.docx\trenamed\t"
                          f"Gone {i}\t\t1000\t1700000000000000000\t{digest}\t1\t{i + 1}\n")
    os.chmod(path, 0o600)


def timed(command, env):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, env=env, check=True)
    return time.perf_counter() - start


def resume(args, work, env):
    files = small_documents(work / "resumed", 2000)
    listing = work / "resume-list"
    write_list(listing, files)
    out = work / "resume-out"
    out.mkdir()
    state = work / "resume-state"
    env = dict(env, XDG_STATE_HOME=str(state))
    synthetic_journal(state / "inkwright" / "runs", args.rows, out)
    first = timed(rename_command(args, listing, out), env)
    again = timed(rename_command(args, listing, out, ("--resume",)), env)
    (state / "inkwright" / "runs" / "000001-2000-01-01T00-00-00.000Z.tsv").unlink()
    alone = timed(rename_command(args, listing, out, ("--resume",)), env)
    print("--resume over 2,000 documents, all copied before:")
    print(f"  the first run (copies them): {first:.2f} s")
    print(f"  --resume, journals of {args.rows + 2000:,} rows: {again:.2f} s")
    print(f"  --resume, journals of 2,000 rows: {alone:.2f} s")
    print(f"  so {args.rows:,} more rows cost {again - alone:.2f} s")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rename", default=str(HERE.parent / "build/bin/inkwright-rename"))
    parser.add_argument("--work", help="a folder for the documents (default: a temporary one)")
    parser.add_argument("--documents", type=int, default=8000)
    parser.add_argument("--rows", type=int, default=100000)
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--part", choices=("all", "cluster", "resume"), default="all")
    parser.add_argument("--pin", action="store_true", help="pin process K to core K mod cores")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(dir=args.work) as folder:
        work = Path(folder)
        env = dict(os.environ, XDG_STATE_HOME=str(work / "state"))
        if args.part in ("all", "cluster"):
            cluster(args, work, env)
        if args.part in ("all", "resume"):
            resume(args, work, env)


if __name__ == "__main__":
    main()
