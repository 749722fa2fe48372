#pragma once

#include "engine/native/pdf/pdfprotocol.h"
#include "engine/word/documentreader.h"

#include <QString>

#include <memory>

namespace inkwright::pdf {

// Opens a PDF: its text is read by the helper process of the calling thread (PdfHelper), so a
// hostile file can only crash or exhaust that process. Its pages are the PDF's own; lines that
// run at the top or the bottom of most pages are its header and footer, never its body.
// Throws DocumentError: Encrypted for a PDF that needs a password, Corrupt for one the helper
// cannot load, NoText for one without a character of text (a scan), ReaderStopped when the
// helper crashed, ran out of memory or took too long.
std::unique_ptr<DocumentReader> OpenDocument(const QString& path);

// The reader of a PDF's text as the helper answered it; throws as OpenDocument does.
std::unique_ptr<DocumentReader> ReaderOfText(const PdfText& text);

} // namespace inkwright::pdf
