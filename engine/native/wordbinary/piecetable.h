#pragma once

#include <QByteArray>

#include <vector>

namespace inkwright::wordbinary {

// A run of consecutive characters stored together in the WordDocument stream.
struct Piece
{
    quint32 cpStart = 0;
    quint32 cpEnd = 0;
    quint32 fcStart = 0; // byte offset of the first character
    bool compressed = false; // one byte per character instead of two

    quint32 bytesPerChar() const { return compressed ? 1 : 2; }
    quint64 fcEnd() const { return fcStart + quint64(cpEnd - cpStart) * bytesPerChar(); }
};

// The piece table (the Clx of the table stream): maps character positions to stream bytes.
class PieceTable
{
public:
    // Parses the Clx; every piece must lie inside a stream of `streamSize` bytes. Throws
    // DocumentError (Corrupt) otherwise.
    PieceTable(const QByteArray& clx, quint64 streamSize);

    const std::vector<Piece>& pieces() const { return m_pieces; }
    quint32 endCp() const { return m_pieces.empty() ? 0 : m_pieces.back().cpEnd; }
    // The index of the piece holding `cp`, or pieces().size() when no piece does.
    std::size_t pieceAt(quint32 cp) const;

private:
    std::vector<Piece> m_pieces;
};

} // namespace inkwright::wordbinary
