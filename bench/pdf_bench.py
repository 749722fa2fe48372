#!/usr/bin/env python3
"""Measures PDF reading through the command line:

- mode 0 on 1,000 one-page PDFs of 50-200 KB with --jobs 2, against cp of the same files;
- mode 5 on page 400 of a 500-page PDF, against mode 0 of it;
- each hostile PDF fixture: how long the run takes and its peak resident memory (the helper's
  own memory is bounded apart, by its address-space limit).

Usage: pdf_bench.py [--rename PATH] [--work DIR] [--repeats N]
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
from pathlib import Path

HERE = Path(__file__).resolve().parent
FIXTURES = HERE.parent / "tests" / "fixtures" / "pdf"
sys.path.insert(0, str(FIXTURES))
from make_fixtures import pdf, stream  # noqa: E402

FONT = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
WORDS = ("report minutes budget garden council figures annual quarterly northern office "
         "committee decisions members hall plan").split()


def page_text(rng, page_number, lines=40):
    ops = [b"BT /F1 10 Tf 72 800 Td (Company Confidential) Tj ET"]
    for line in range(lines):
        words = " ".join(rng.choice(WORDS) for _ in range(10))
        ops.append(b"BT /F1 10 Tf 72 %d Td (%s) Tj ET" % (780 - 18 * line, words.encode()))
    ops.append(b"BT /F1 10 Tf 280 30 Td (Page %d) Tj ET" % page_number)
    return stream(b"\n".join(ops))


def document(rng, pages, padding=0):
    """A PDF of `pages` pages of text; `padding` bytes of an incompressible image on page 1, as a
    scanned logo or photograph would add."""
    kids = b" ".join(b"%d 0 R" % (4 + 2 * i) for i in range(pages))
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [%s] /Count %d >>" % (kids, pages), FONT]
    image_number = 4 + 2 * pages
    for i in range(pages):
        image = b"/XObject << /Im1 %d 0 R >>" % image_number if padding and i == 0 else b""
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
                       b"/Resources << /Font << /F1 3 0 R >> %s >> /Contents %d 0 R >>"
                       % (image, 5 + 2 * i))
        objects.append(page_text(rng, i + 1))
    if padding:
        side = int(padding ** 0.5)
        objects.append(stream(rng.randbytes(side * side), b"/Type /XObject /Subtype /Image "
                              b"/Width %d /Height %d /ColorSpace /DeviceGray "
                              b"/BitsPerComponent 8 " % (side, side)))
    return pdf(objects)


def timed(command, env):
    with tempfile.NamedTemporaryFile() as usage:
        start = time.perf_counter()
        status = subprocess.run(["/usr/bin/time", "-q", "-f", "%M", "-o", usage.name] + command,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                env=env).returncode
        seconds = time.perf_counter() - start
        return seconds, int(Path(usage.name).read_text().split()[-1]) / 1024.0, status


def best(repeats, run):
    return min(run() for _ in range(repeats))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rename", default=str(HERE.parent / "build" / "bin" / "inkwright-rename"))
    parser.add_argument("--work")
    parser.add_argument("--repeats", type=int, default=3)
    args = parser.parse_args()
    work = Path(args.work or tempfile.mkdtemp(prefix="inkwright-pdf-bench-"))
    env = dict(os.environ, XDG_STATE_HOME=str(work / "state"))
    rng = random.Random(23)

    many = work / "many"
    many.mkdir(parents=True, exist_ok=True)
    sizes = []
    for i in range(1000):
        data = document(rng, 1, rng.randrange(45_000, 190_000))
        sizes.append(len(data))
        (many / f"doc{i:04}.pdf").write_bytes(data)
    files = sorted(str(p) for p in many.iterdir())
    print(f"1,000 one-page PDFs of {min(sizes) // 1000}-{max(sizes) // 1000} KB")

    def fresh(name):
        out = work / name
        shutil.rmtree(out, ignore_errors=True)
        out.mkdir()
        return out

    copy = best(args.repeats, lambda: timed(["cp", *files, str(fresh("cp"))], env)[0])
    rename = best(args.repeats, lambda: timed(
        [args.rename, "--mode", "0", "--words", "5", "--jobs", "2", "--no-journal", "--to",
         str(fresh("renamed")), *files], env)[0])
    print(f"  cp {copy:.2f} s, mode 0 --jobs 2 {rename:.2f} s: {rename / copy:.1f}x cp (goal 4x)")

    long_pdf = work / "long.pdf"
    long_pdf.write_bytes(document(rng, 500))
    print(f"a 500-page PDF of {long_pdf.stat().st_size // 1000} KB")

    def mode(arguments):
        return best(args.repeats, lambda: timed(
            [args.rename, *arguments, "--words", "5", "--no-journal", "--dry-run", "--to",
             str(work), str(long_pdf)], env)[0])

    first = mode(["--mode", "0"])
    page = mode(["--mode", "5", "--page", "400"])
    print(f"  mode 0 {first:.2f} s, mode 5 page 400 {page:.2f} s: {page / first:.1f}x (goal 3x)")

    print("hostile PDFs (goal: each at most 5 s, peak under 128 MB)")
    for hostile in sorted(FIXTURES.glob("broken-*.pdf")):
        seconds, peak, status = timed(
            [args.rename, "--mode", "0", "--words", "3", "--no-journal", "--dry-run", "--to",
             str(work), str(hostile)], env)
        print(f"  {hostile.name}: {seconds:.2f} s, peak {peak:.0f} MB, exit {status}")
    if not args.work:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
