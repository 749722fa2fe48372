#!/usr/bin/env python3
"""Writes the documents the benchmarks read: short and very long documents of each format,
documents full of pictures, and a thousand typical small documents.

Usage: make_documents.py OUTDIR
"""

import random
import sys
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "scripts"))
import office  # noqa: E402

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
WORDS = ("annual report board minutes figure sales growth market quarter budget review "
         "project plan summary staff office north south east west").split()

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Default Extension="png" ContentType="image/png"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
</Types>"""
PACKAGE_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>"""


def sentence(rng, n=12):
    return " ".join(rng.choice(WORDS) for _ in range(n))


def docx_body(pages, paragraphs_per_page, rng, pictures=0):
    parts = [f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
             f'<w:document xmlns:w="{W}" xmlns:r="{R}"><w:body>']
    for page in range(pages):
        for p in range(paragraphs_per_page):
            rendered = "<w:lastRenderedPageBreak/>" if page and not p else ""
            parts.append(f"<w:p><w:r>{rendered}<w:t>{sentence(rng)}</w:t></w:r></w:p>")
    for i in range(pictures):
        parts.append(f'<w:p><w:r><w:t>picture {i}</w:t></w:r></w:p>')
    parts.append("<w:sectPr/></w:body></w:document>")
    return "".join(parts)


def write_docx(path, pages, paragraphs_per_page, rng, pictures=0, picture_size=0):
    rels = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">']
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("_rels/.rels", PACKAGE_RELS)
        z.writestr("word/document.xml", docx_body(pages, paragraphs_per_page, rng, pictures))
        for i in range(pictures):
            rels.append(f'<Relationship Id="rIdImg{i}" Type="{R}/image" Target="media/image{i}.png"/>')
            z.writestr(zipfile.ZipInfo(f"word/media/image{i}.png"), rng.randbytes(picture_size),
                       compress_type=zipfile.ZIP_STORED)
        rels.append("</Relationships>")
        z.writestr("word/_rels/document.xml.rels", "".join(rels))


ODF_OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
ODF_TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
ODF_DRAW = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
ODF_XLINK = "http://www.w3.org/1999/xlink"


ODF_STYLE = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"
ODF_FO = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
BREAK_STYLE = ('<office:automatic-styles><style:style style:name="Break" style:family="paragraph">'
               '<style:paragraph-properties fo:break-before="page"/></style:style>'
               '</office:automatic-styles>')


def odf_paragraphs(pages, paragraphs_per_page, rng, explicit_breaks):
    out = []
    for page in range(pages):
        for p in range(paragraphs_per_page):
            starts_page = page and not p
            soft = "<text:soft-page-break/>" if starts_page and not explicit_breaks else ""
            style = ' text:style-name="Break"' if starts_page and explicit_breaks else ""
            out.append(f"{soft}<text:p{style}>{sentence(rng)}</text:p>")
    return "".join(out)


def write_odt(path, pages, paragraphs_per_page, rng, explicit_breaks=False):
    content = (f'<?xml version="1.0" encoding="UTF-8"?><office:document-content '
               f'xmlns:office="{ODF_OFFICE}" xmlns:text="{ODF_TEXT}" xmlns:style="{ODF_STYLE}" '
               f'xmlns:fo="{ODF_FO}" office:version="1.3">{BREAK_STYLE}<office:body><office:text>'
               f'{odf_paragraphs(pages, paragraphs_per_page, rng, explicit_breaks)}'
               f'</office:text></office:body></office:document-content>')
    manifest = ('<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest='
                '"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">'
                '<manifest:file-entry manifest:full-path="/" manifest:media-type='
                '"application/vnd.oasis.opendocument.text"/><manifest:file-entry '
                'manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
                '</manifest:manifest>')
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.text",
                   compress_type=zipfile.ZIP_STORED)
        z.writestr("META-INF/manifest.xml", manifest)
        z.writestr("content.xml", content)


def write_fodt_with_pictures(path, picture_bytes, rng):
    import base64
    with open(path, "w", encoding="utf-8") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?><office:document xmlns:office="{ODF_OFFICE}" '
                f'xmlns:text="{ODF_TEXT}" xmlns:draw="{ODF_DRAW}" xmlns:xlink="{ODF_XLINK}" '
                f'office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">'
                f'<office:body><office:text><text:p><draw:frame><draw:image><office:binary-data>')
        chunk = 3 * 1024 * 1024
        for _ in range(picture_bytes // chunk):
            f.write(base64.b64encode(rng.randbytes(chunk)).decode())
        f.write(f'</office:binary-data></draw:image></draw:frame></text:p>'
                f'<text:p>{sentence(rng)}</text:p></office:text></office:body></office:document>')


def convert_to_doc(odt, outdir):
    # The benchmarks measure the formats they find, so a missing office costs only the .doc ones.
    try:
        office.convert([odt], outdir, "doc:MS Word 97", timeout=1200)
    except office.OfficeError as error:
        print(f"no {odt.stem}.doc: {error}", file=sys.stderr)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    rng = random.Random(42)
    write_docx(out / "short.docx", 1, 30, rng)
    write_docx(out / "long.docx", 2000, 40, rng)
    write_docx(out / "pictures.docx", 1, 30, rng, pictures=100, picture_size=2 * 1024 * 1024)
    write_odt(out / "short.odt", 1, 30, rng)
    write_odt(out / "long.odt", 2000, 40, rng)
    write_fodt_with_pictures(out / "pictures.fodt", 50 * 1024 * 1024, rng)
    # The Word 97-2003 documents are converted from OpenDocument ones, with explicit breaks.
    for name, pages in (("short", 1), ("long", 2000)):
        source = out / f"{name}-breaks.odt"
        write_odt(source, pages, 40, rng, explicit_breaks=True)
        convert_to_doc(source, out)
        if (out / f"{name}-breaks.doc").exists():
            (out / f"{name}-breaks.doc").rename(out / f"{name}.doc")
        source.unlink()
    typical = out / "typical"
    typical.mkdir(exist_ok=True)
    for i in range(1000):
        write_docx(typical / f"document{i:04}.docx", 2, 20, rng, pictures=1,
                   picture_size=rng.randint(25, 95) * 1024)


if __name__ == "__main__":
    main()
