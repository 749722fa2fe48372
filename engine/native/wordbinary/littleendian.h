#pragma once

#include "runtime/runtimeerror.h"

#include <QByteArrayView>
#include <QtEndian>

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

    quint8 u8(quint64 offset) const { return read<quint8>(offset); }
    quint16 u16(quint64 offset) const { return read<quint16>(offset); }
    quint32 u32(quint64 offset) const { return read<quint32>(offset); }
    quint64 u64(quint64 offset) const { return read<quint64>(offset); }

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

    template<typename T> T read(quint64 offset) const
    {
        check(offset, sizeof(T));
        return qFromLittleEndian<T>(m_bytes.data() + static_cast<qsizetype>(offset));
    }

    QByteArrayView m_bytes;
};

} // namespace inkwright::wordbinary
