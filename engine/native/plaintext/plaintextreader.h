#pragma once

#include "engine/word/documentreader.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace inkwright::plaintext {

// Whether `head`, the first bytes of a file, is plain text: it starts with a UTF-8 or UTF-16
// byte-order mark, or holds no NUL and no control character but tab, line and page breaks.
bool LooksLikeText(const QByteArray& head);

// Opens a plain text document: UTF-8, UTF-16 with a byte-order mark, or else Windows-1252. Its
// lines are paragraphs, a form feed starts a page, and it has no header or footer. Throws
// DocumentError when the file is missing or not a regular file.
std::unique_ptr<DocumentReader> OpenDocument(const QString& path);

} // namespace inkwright::plaintext
