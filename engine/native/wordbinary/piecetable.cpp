/*
 * Builds the piece table from the Clx. It skips the property records before the piece record, then
 * reads each piece's character range and stream offset. It checks that the pieces cover character
 * positions from 0 without gap and that each lies inside the stream. pieceAt finds a character's
 * piece by binary search on the pieces' ends.
 */
#include "engine/native/wordbinary/piecetable.h"

#include "engine/native/wordbinary/littleendian.h"

#include <algorithm>

namespace inkwright::wordbinary {

namespace {

constexpr quint8 PropertyRecord = 1;
constexpr quint8 PieceRecord = 2;
constexpr quint32 CompressedFlag = 0x40000000;
constexpr quint64 PieceDescriptorSize = 8;

// The offset of the PlcPcd inside the Clx and its length, past the property records.
std::pair<quint64, quint64> locatePieces(const LittleEndian& clx)
{
    quint64 at = 0;
    // A property record is a type byte, a two-byte length and that many bytes, so a length of 10
    // moves on 13; u8 throws if the records run off the end.
    while (clx.u8(at) == PropertyRecord) {
        at += 3 + quint64(clx.u16(at + 1));
    }
    if (clx.u8(at) != PieceRecord) {
        throw DamagedDocument(QStringLiteral("its piece table is malformed"));
    }
    const quint64 length = clx.u32(at + 1);
    // Called only for its bounds check, which throws when the claimed length runs past the Clx.
    clx.slice(at + 5, length);
    return { at + 5, length };
}

Piece readPiece(const LittleEndian& plc, quint64 count, quint64 index)
{
    // Descriptors follow the count + 1 character positions; each is 8 bytes, with the stream
    // offset at byte 2.
    const quint32 fc = plc.u32((count + 1) * 4 + index * PieceDescriptorSize + 2);
    Piece piece;
    piece.cpStart = plc.u32(index * 4);
    piece.cpEnd = plc.u32(index * 4 + 4);
    piece.compressed = fc & CompressedFlag;
    // A compressed offset is stored doubled with the flag set: 0x40000400 gives byte 0x200.
    piece.fcStart = piece.compressed ? (fc & ~CompressedFlag) / 2 : fc;
    return piece;
}

} // namespace

PieceTable::PieceTable(const QByteArray& clxBytes, quint64 streamSize)
{
    const LittleEndian clx(clxBytes);
    const auto [offset, length] = locatePieces(clx);
    // n pieces take n + 1 four-byte positions plus n 8-byte descriptors, 12n + 4 bytes, so 40
    // bytes give three pieces.
    if (length < 4 || (length - 4) % 12 != 0) {
        throw DamagedDocument(QStringLiteral("its piece table has a wrong size"));
    }
    const LittleEndian plc(clx.slice(offset, length));
    const quint64 count = (length - 4) / 12;
    m_pieces.reserve(count);
    for (quint64 i = 0; i < count; ++i) {
        const Piece piece = readPiece(plc, count, i);
        const quint32 expectedStart = m_pieces.empty() ? 0 : m_pieces.back().cpEnd;
        // Each piece must start where the last ended; fcEnd is computed in 64 bits, so a large
        // range cannot wrap past the check.
        if (piece.cpStart != expectedStart || piece.cpEnd < piece.cpStart
            || piece.fcEnd() > streamSize) {
            throw DamagedDocument(QStringLiteral("its piece table points outside the text"));
        }
        m_pieces.push_back(piece);
    }
}

std::size_t PieceTable::pieceAt(quint32 cp) const
{
    // Finds the first piece ending after cp; as pieces run contiguously from 0, that piece holds
    // cp whenever cp is below endCp().
    const auto it = std::upper_bound(m_pieces.begin(), m_pieces.end(), cp,
        [](quint32 value, const Piece& p) { return value < p.cpEnd; });
    return static_cast<std::size_t>(it - m_pieces.begin());
}

} // namespace inkwright::wordbinary
