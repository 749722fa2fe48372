#pragma once

#include "runtime/runtimeerror.h"

#include <QByteArrayView>

namespace inkwright::wordbinary {

// The error for a file whose structures contradict each other; `what` completes the sentence.
inline DocumentError DamagedDocument(const QString& what)
{
    return DocumentError(
        DocumentErrorCode::Corrupt, QStringLiteral("The document is damaged: %1.").arg(what));
}

// Reads of little-endian integers from a buffer taken from a file. Offsets come from the file
// as well, so every read is checked against the buffer's end and fails as a damaged document.
class LittleEndian
{
public:
    explicit LittleEndian(QByteArrayView bytes)
        : m_bytes(bytes)
    { }

    qsizetype size() const { return m_bytes.size(); }

    bool holds(quint64 offset, quint64 length) const
    {
        const auto size = static_cast<quint64>(m_bytes.size());
        return offset <= size && length <= size - offset;
    }

    quint8 u8(quint64 offset) const { return static_cast<quint8>(read(offset, 1)); }
    quint16 u16(quint64 offset) const { return static_cast<quint16>(read(offset, 2)); }
    quint32 u32(quint64 offset) const { return static_cast<quint32>(read(offset, 4)); }
    quint64 u64(quint64 offset) const { return read(offset, 8); }

    QByteArrayView slice(quint64 offset, quint64 length) const
    {
        check(offset, length);
        return m_bytes.sliced(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
    }

private:
    void check(quint64 offset, quint64 length) const
    {
        if (!holds(offset, length)) {
            throw DamagedDocument(QStringLiteral("a record reaches past the end of its data"));
        }
    }

    quint64 read(quint64 offset, int length) const
    {
        check(offset, static_cast<quint64>(length));
        quint64 value = 0;
        for (int i = length - 1; i >= 0; --i) {
            value = (value << 8) | static_cast<quint8>(m_bytes[static_cast<qsizetype>(offset) + i]);
        }
        return value;
    }

    QByteArrayView m_bytes;
};

} // namespace inkwright::wordbinary
