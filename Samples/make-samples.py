#!/usr/bin/python3
"""Builds the sample documents from the manuscripts and checks where their pages start.

Each manuscript in manuscripts/ names its output format, a header and a footer, then holds the
body: blocks separated by blank lines, "# " starting a heading, and a "---- new page ----" line
before each page after the first. The script writes a flat ODF document for each manuscript,
has LibreOffice convert it to the named format in documents/, then converts every result to PDF
and checks that each page starts with the heading the manuscript put there.

Our document readers find pages only from the breaks a file records, and LibreOffice's Word
exports record no rendered breaks, so every page after the first opens with a heading that
breaks before itself: the break is explicit in all three formats.

Usage: make-samples.py [--check-only]
"""

import html
import os
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "scripts"))
import office  # noqa: E402

MANUSCRIPTS = HERE / "manuscripts"
DOCUMENTS = HERE / "documents"
NEW_PAGE = "---- new page ----"
FILTERS = {"docx": "docx:MS Word 2007 XML", "doc": "doc:MS Word 97", "odt": "odt"}

FLAT_ODF = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'"
   xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"/>
 </office:font-face-decls>
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:text-properties style:font-name="Liberation Serif" fo:font-size="12pt" fo:language="en"
    fo:country="GB"/>
  </style:default-style>
  <style:style style:name="Standard" style:family="paragraph" style:class="text"/>
  <style:style style:name="Text_20_body" style:display-name="Text body" style:family="paragraph"
   style:parent-style-name="Standard">
   <style:paragraph-properties fo:margin-bottom="0.25cm" fo:line-height="115%"/>
  </style:style>
  <style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph"
   style:parent-style-name="Standard" style:next-style-name="Text_20_body"
   style:default-outline-level="1">
   <style:paragraph-properties fo:margin-bottom="0.4cm" fo:keep-with-next="always"/>
   <style:text-properties fo:font-size="18pt" fo:font-weight="bold"/>
  </style:style>
  <style:style style:name="Header" style:family="paragraph" style:parent-style-name="Standard">
   <style:text-properties fo:font-size="10pt" fo:font-style="italic"/>
  </style:style>
  <style:style style:name="Footer" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:text-align="center"/>
   <style:text-properties fo:font-size="9pt"/>
  </style:style>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="pm1">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
    fo:margin-top="1.5cm" fo:margin-bottom="1.5cm" fo:margin-left="2.5cm" fo:margin-right="2.5cm"/>
   <style:header-style><style:header-footer-properties fo:min-height="0.8cm"/></style:header-style>
   <style:footer-style><style:header-footer-properties fo:min-height="0.8cm"/></style:footer-style>
  </style:page-layout>
  <style:style style:name="PageStart" style:family="paragraph" style:parent-style-name="Heading_20_1">
   <style:paragraph-properties fo:break-before="page"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="pm1">
   <style:header><text:p text:style-name="Header">{header}</text:p></style:header>
   <style:footer><text:p text:style-name="Footer">{footer}</text:p></style:footer>
  </style:master-page>
 </office:master-styles>
 <office:body>
  <office:text>
{body}
  </office:text>
 </office:body>
</office:document>
"""


class Manuscript:
    def __init__(self, path):
        lines = path.read_text(encoding="utf-8").splitlines()
        fields = {}
        while lines and lines[0].strip():
            key, _, value = lines.pop(0).partition(":")
            fields[key.strip()] = value.strip()
        self.stem = path.stem
        self.format = fields["format"]
        self.header = fields["header"]
        self.footer = fields["footer"]
        self.pages = [[]]
        for block in "\n".join(lines).split("\n\n"):
            block = " ".join(block.split())
            if block == NEW_PAGE:
                self.pages.append([])
            elif block:
                self.pages[-1].append(block)

    def output_name(self):
        return f"{self.stem}.{self.format}"

    def page_headings(self):
        return [page[0].removeprefix("# ") for page in self.pages]

    def flat_odf(self):
        paragraphs = []
        for number, page in enumerate(self.pages):
            for index, block in enumerate(page):
                paragraphs.append(paragraph_xml(block, opens_page=number > 0 and index == 0))
        return FLAT_ODF.format(
            header=html.escape(self.header), footer=html.escape(self.footer), body="\n".join(paragraphs)
        )


def paragraph_xml(block, opens_page):
    if block.startswith("# "):
        style = "PageStart" if opens_page else "Heading_20_1"
        return f'   <text:h text:style-name="{style}" text:outline-level="1">{html.escape(block[2:])}</text:h>'
    if opens_page:
        sys.exit(f"a page must open with a heading: {block[:40]}")
    return f'   <text:p text:style-name="Text_20_body">{html.escape(block)}</text:p>'


def page_texts(pdf):
    text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], check=True,
                          capture_output=True, text=True).stdout
    return text.rstrip("\f").split("\f")


def check(manuscript, document, profile, scratch):
    [pdf] = office.convert([document], scratch, "pdf", profile=profile)
    pages = page_texts(pdf)
    headings = manuscript.page_headings()
    problems = []
    if len(pages) != len(headings):
        problems.append(f"{len(pages)} pages, expected {len(headings)}")
    for number, (page, heading) in enumerate(zip(pages, headings), start=1):
        body = [" ".join(line.split()) for line in page.splitlines() if line.strip()]
        if len(body) < 3 or body[0] != manuscript.header or body[-1] != manuscript.footer:
            problems.append(f"page {number}: header or footer missing")
        elif not body[1].startswith(" ".join(heading.split()[:4])):
            problems.append(f"page {number} starts with {body[1]!r}, expected {heading!r}")
    return problems


def main():
    check_only = "--check-only" in sys.argv[1:]
    manuscripts = [Manuscript(path) for path in sorted(MANUSCRIPTS.glob("*.txt"))]
    DOCUMENTS.mkdir(exist_ok=True)
    failures = 0
    with tempfile.TemporaryDirectory() as temp, office.private_profile() as profile:
        temp = Path(temp)
        for manuscript in manuscripts:
            document = DOCUMENTS / manuscript.output_name()
            if not check_only:
                source = temp / f"{manuscript.stem}.fodt"
                source.write_text(manuscript.flat_odf(), encoding="utf-8")
                office.convert([source], DOCUMENTS, FILTERS[manuscript.format], profile=profile)
            problems = check(manuscript, document, profile, temp)
            failures += len(problems)
            status = "ok" if not problems else "; ".join(problems)
            print(f"{document.name}: {len(manuscript.pages)} pages, {status}")
    return 1 if failures else 0


if __name__ == "__main__":
    os.umask(0o022)
    sys.exit(main())
