#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace inkwright {

// Paths as the system gives them: bytes, most often UTF-8. A byte that is no part of valid
// UTF-8 is kept as the lone surrogate U+DC80..U+DCFF, so that no two names read alike and the
// bytes come back unchanged; such a path cannot be handed to a file operation, which would
// name another file.

// The text of the path bytes `bytes`.
QString PathFromBytes(const QByteArray& bytes);

// The bytes of a path made by PathFromBytes().
QByteArray BytesOfPath(const QString& path);

// True when `path` holds bytes that are not valid UTF-8 and so cannot be opened by its text.
bool HasUndecodableBytes(const QString& path);

// `path` for one line of output: a backslash, tab or newline written as \\, \t or \n, every
// byte of another control character or of an undecodable sequence as \xHH.
QByteArray EscapedPath(const QString& path);

// The path that EscapedPath() wrote as `text`; nothing when `text` holds an escape that
// EscapedPath() never writes.
std::optional<QString> PathFromEscaped(QByteArrayView text);

} // namespace inkwright
