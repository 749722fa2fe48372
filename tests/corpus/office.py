"""Batch conversion of documents with LibreOffice, shared by the corpus comparisons."""

import shutil
import subprocess
from pathlib import Path


def convert_with_office(files, outdir, convert_to, suffix, batch=20, timeout=600):
    """Converts every file (copied under a numbered name) with `soffice --convert-to`, a batch
    per office process on a private profile; returns {file: path of its converted copy}."""
    profile = Path(outdir, "profile").as_uri()
    copies = {}
    for i, f in enumerate(files):
        copies[f] = Path(outdir, f"{i}{Path(f).suffix}")
        shutil.copyfile(f, copies[f])
    names = list(copies.values())
    for start in range(0, len(names), batch):
        try:
            subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless",
                            "--convert-to", convert_to, "--outdir", str(outdir)]
                           + [str(n) for n in names[start:start + batch]],
                           capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            continue
    return {f: copy.with_suffix(suffix) for f, copy in copies.items()
            if copy.with_suffix(suffix).exists()}
