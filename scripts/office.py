#!/usr/bin/env python3
"""Runs LibreOffice headless for the scripts that make fixtures, samples and benchmark documents
and for the corpus comparisons.

From a shell:

    python3 scripts/office.py convert --to FORMAT --outdir DIR [--infilter FILTER]
                                      [--timeout SECONDS] FILE...

FORMAT is what `soffice --convert-to` takes ("docx", "doc:MS Word 97", "pdf", ...); each FILE
becomes DIR/its-name.EXTENSION. From Python, with this folder on sys.path:

    import office
    office.convert(files, outdir, "docx")                # every file, or OfficeError
    office.convert_what_opens(files, outdir, "pdf")      # {file: result} for those it converted
    with office.listening_office(pipe) as process: ...   # an office for a UNO bridge

Every office runs on a private profile in a temporary folder: the user's own profile is never
read or written, and an office the user has open does not take over the work. A run that
outlives its timeout is killed with everything it started. A missing office, an office that
fails and a file left unconverted end in an OfficeError that says which.
"""

import argparse
import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

DEFAULT_TIMEOUT = 600
STOP_GRACE_SECONDS = 30


class OfficeError(Exception):
    pass


class OfficeMissing(OfficeError):
    pass


class ConversionFailed(OfficeError):
    pass


def soffice():
    program = shutil.which("soffice")
    if not program:
        raise OfficeMissing("LibreOffice is not installed: no soffice on PATH "
                            "(scripts/setup.sh installs libreoffice-writer-nogui)")
    return program


@contextlib.contextmanager
def private_profile():
    with tempfile.TemporaryDirectory(prefix="inkwright-office-") as folder:
        yield Path(folder)


def office_command(profile, arguments):
    return [soffice(), f"-env:UserInstallation={Path(profile).resolve().as_uri()}", "--headless",
            *arguments]


def kill_group(process):
    # The launcher starts the office as its child: killing the launcher alone would leave the
    # office running on the profile.
    with contextlib.suppress(ProcessLookupError):
        os.killpg(process.pid, signal.SIGKILL)
    process.communicate()


def run_office(profile, arguments, timeout):
    with subprocess.Popen(office_command(profile, arguments), stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, start_new_session=True) as process:
        try:
            output, _ = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            kill_group(process)
            raise ConversionFailed(f"LibreOffice did not finish within {timeout} s")
    if process.returncode:
        raise ConversionFailed(f"LibreOffice ended with status {process.returncode}:\n{output}")
    return output


def target_of(source, outdir, to):
    extension = to.split(":", 1)[0]
    return Path(outdir, f"{Path(source).stem}.{extension}")


def convert(files, outdir, to, *, infilter=None, profile=None, timeout=DEFAULT_TIMEOUT):
    """Converts every file into outdir in one office run, on a new private profile unless given
    one; returns the results in the order of files. Raises OfficeError unless every file was
    converted."""
    if profile is None:
        with private_profile() as profile:
            return convert(files, outdir, to, infilter=infilter, profile=profile, timeout=timeout)
    targets = [target_of(f, outdir, to) for f in files]
    overwritten = {Path(f).resolve() for f in files} & {t.resolve() for t in targets}
    if overwritten:
        raise ConversionFailed(f"a result would replace its source: {sorted(map(str, overwritten))}")
    # The office exits with success even when it could not load a file, so only a result that
    # appears tells; one left from an earlier run would hide the failure.
    for target in targets:
        target.unlink(missing_ok=True)
    arguments = ([f"--infilter={infilter}"] if infilter else []) + [
        "--convert-to", to, "--outdir", str(outdir), *map(str, files)]
    output = run_office(profile, arguments, timeout)
    missing = [str(f) for f, target in zip(files, targets) if not target.exists()]
    if missing:
        raise ConversionFailed(f"LibreOffice did not convert {', '.join(missing)}:\n{output}")
    return targets


def convert_what_opens(files, outdir, to, *, batch=20, timeout=DEFAULT_TIMEOUT):
    """Converts files from anywhere, a batch per office run on one warm profile, leaving out the
    files the office cannot open and the batches it does not finish in time; returns
    {file: its result}."""
    # Files of different folders may share a name: each is converted as a numbered copy.
    copies = {f: Path(outdir, f"{i}{Path(f).suffix}") for i, f in enumerate(files)}
    for f, copy in copies.items():
        shutil.copyfile(f, copy)
    names = list(copies.values())
    with private_profile() as profile:
        for start in range(0, len(names), batch):
            with contextlib.suppress(ConversionFailed):
                convert(names[start:start + batch], outdir, to, profile=profile, timeout=timeout)
    results = {f: target_of(copy, outdir, to) for f, copy in copies.items()}
    return {f: result for f, result in results.items() if result.exists()}


@contextlib.contextmanager
def listening_office(pipe):
    """An office that takes UNO connections on the named pipe; on leaving, the caller should
    have told it to terminate, and one still running after a grace period is killed."""
    with private_profile() as profile:
        arguments = ["--invisible", "--norestore", "--nologo", f"--accept=pipe,name={pipe};urp;"]
        with subprocess.Popen(office_command(profile, arguments),
                              start_new_session=True) as process:
            try:
                yield process
            finally:
                try:
                    process.wait(timeout=STOP_GRACE_SECONDS)
                except subprocess.TimeoutExpired:
                    kill_group(process)


def main():
    parser = argparse.ArgumentParser(description="LibreOffice headless on a private profile.")
    commands = parser.add_subparsers(dest="command", required=True)
    conversion = commands.add_parser("convert", help="convert files with soffice --convert-to")
    conversion.add_argument("--to", required=True, help="format, as --convert-to takes it")
    conversion.add_argument("--outdir", required=True)
    conversion.add_argument("--infilter", help="import filter, as --infilter takes it")
    conversion.add_argument("--timeout", type=float, default=DEFAULT_TIMEOUT, help="seconds")
    conversion.add_argument("files", nargs="+")
    args = parser.parse_args()
    try:
        convert(args.files, args.outdir, args.to, infilter=args.infilter, timeout=args.timeout)
    except OfficeError as error:
        sys.exit(f"office.py: {error}")


if __name__ == "__main__":
    main()
