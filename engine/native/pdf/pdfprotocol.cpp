/*
 * Encodes and decodes the messages that pass between the reader and the helper. The encoders
 * append little-endian fields to a byte array and put the body's u32 length in front of it.
 * DecodeRequest accepts only a prefix that matches the bytes it is given exactly. DecodeAnswer
 * walks the answer body with AnswerReader, which checks every read against the bytes left and
 * throws a Corrupt DocumentError on any mismatch, so a damaged answer can never read out of range.
 */
#include "engine/native/pdf/pdfprotocol.h"

#include "runtime/runtimeerror.h"

#include <QtEndian>

namespace inkwright::pdf {

namespace {

void putU16(QByteArray& bytes, quint16 value)
{
    // Converting to little-endian before appending the raw bytes gives the same byte order on any
    // host.
    const quint16 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void putU32(QByteArray& bytes, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// The prefix counts only the body: a 10-byte body becomes 14 bytes, starting with the length 10.
QByteArray withLength(const QByteArray& body)
{
    QByteArray message;
    putU32(message, quint32(body.size()));
    return message + body;
}

DocumentError malformed(const QString& what)
{
    return DocumentError(DocumentErrorCode::Corrupt,
        QStringLiteral("The PDF reader gave a malformed answer: %1.").arg(what));
}

// Reads an answer front to back; every read is checked against what is left.
class AnswerReader
{
public:
    explicit AnswerReader(QByteArrayView bytes)
        : m_bytes(bytes)
    { }

    // take(1) throws before [0] is read when no bytes are left.
    quint8 u8() { return quint8(take(1)[0]); }
    quint16 u16() { return qFromLittleEndian<quint16>(take(2).data()); }
    quint32 u32() { return qFromLittleEndian<quint32>(take(4).data()); }

    // A count of items each at least `itemSize` bytes long, which the bytes left can hold.
    quint32 count(qsizetype itemSize)
    {
        const quint32 n = u32();
        // The product is taken in 64 bits, so it cannot overflow. A claim of 1,000,000 pages with
        // 100 bytes left needs 4,000,000 bytes and is refused, which keeps the decode loops
        // bounded by the size of the answer.
        if (quint64(n) * quint64(itemSize) > quint64(left())) {
            throw malformed(QStringLiteral("a count of %1 that the answer cannot hold").arg(n));
        }
        return n;
    }

    QByteArrayView take(qsizetype n)
    {
        if (n > left()) {
            throw malformed(QStringLiteral("it ends early"));
        }
        // The slice is a view into the caller's bytes, so the answer must outlive the reader and
        // the views it returns.
        const QByteArrayView part = m_bytes.sliced(m_at, n);
        m_at += n;
        return part;
    }

    qsizetype left() const { return m_bytes.size() - m_at; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

// The smallest encoded line is a u16 place plus a u32 length (6 bytes); the smallest page is its
// u32 line count (4 bytes).
constexpr qsizetype LineHeaderSize = 6;
constexpr qsizetype PageHeaderSize = 4;

PdfLine readLine(AnswerReader& reader)
{
    PdfLine line;
    line.place = reader.u16();
    // Places run from 0 to PlaceScale inclusive; any larger value is rejected.
    if (line.place > PlaceScale) {
        throw malformed(QStringLiteral("a line off its page"));
    }
    line.text = QString::fromUtf8(reader.take(reader.u32()));
    return line;
}

} // namespace

QByteArray EncodeRequest(const QByteArray& path)
{
    return withLength(path);
}

std::optional<QByteArray> DecodeRequest(QByteArrayView request)
{
    // Fewer than 4 bytes cannot even hold the length prefix.
    if (request.size() < 4) {
        return std::nullopt;
    }
    const quint32 length = qFromLittleEndian<quint32>(request.data());
    // The comparison is made in 64 bits, and the length must equal the rest of the request
    // exactly; missing or extra bytes both give nothing.
    if (length != quint64(request.size()) - 4) {
        return std::nullopt;
    }
    return request.sliced(4).toByteArray();
}

QByteArray EncodeAnswer(const PdfText& text)
{
    QByteArray body;
    // Encrypted and Unreadable answers carry the status byte alone; their pages are not written.
    body.append(char(text.status));
    if (text.status == PdfStatus::Read) {
        putU32(body, quint32(text.pages.size()));
        for (const PdfPage& page : text.pages) {
            putU32(body, quint32(page.size()));
            for (const PdfLine& line : page) {
                const QByteArray utf8 = line.text.toUtf8();
                putU16(body, line.place);
                putU32(body, quint32(utf8.size()));
                body += utf8;
            }
        }
    }
    return withLength(body);
}

PdfText DecodeAnswer(QByteArrayView answer)
{
    AnswerReader reader(answer);
    PdfText text;
    const quint8 status = reader.u8();
    // Unreadable is the highest status value, so any byte above it is unknown.
    if (status > quint8(PdfStatus::Unreadable)) {
        throw malformed(QStringLiteral("an unknown status %1").arg(status));
    }
    text.status = PdfStatus(status);
    if (text.status == PdfStatus::Read) {
        const quint32 pages = reader.count(PageHeaderSize);
        for (quint32 p = 0; p < pages; ++p) {
            PdfPage page;
            const quint32 lines = reader.count(LineHeaderSize);
            for (quint32 l = 0; l < lines; ++l) {
                page << readLine(reader);
            }
            text.pages << page;
        }
    }
    // Bytes left over after the last line make the whole answer malformed, even when everything
    // before them decoded cleanly.
    if (reader.left() != 0) {
        throw malformed(QStringLiteral("bytes after its end"));
    }
    return text;
}

} // namespace inkwright::pdf
