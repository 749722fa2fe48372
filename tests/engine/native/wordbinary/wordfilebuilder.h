#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace inkwright::test {

// Builds small Word 97-2003 files in memory, so that tests can make exactly the structure (or
// the damage) they need.

// A compound file (version 3, 512-byte sectors) holding up to three top-level streams. Sector 0
// holds the sector table, sector 1 the directory, the streams follow in order, each padded to
// at least 4096 bytes so that none goes to the small-stream container.
QByteArray BuildCompoundFile(const std::vector<std::pair<QString, QByteArray>>& streams);

// The file offset of the sector-table entry for `sector` in a file from BuildCompoundFile().
qsizetype SectorTableEntryOffset(quint32 sector);
// The first sector of stream `index` (0-based) in a file from BuildCompoundFile().
quint32 FirstSectorOfStream(
    const std::vector<std::pair<QString, QByteArray>>& streams, std::size_t index);

// Offsets of FIB fields in the WordDocument stream from the builders below.
constexpr qsizetype FibVersionAt = 2;
constexpr qsizetype FibFlagsAt = 0x0A;
constexpr qsizetype FibMainTextLengthAt = 76;
constexpr qsizetype FibPieceTableAt = 418;

// Characters stored one byte each (Windows-1252) or two bytes each.
struct TextPiece
{
    QByteArray bytes;
    bool compressed = false;
};
TextPiece CompressedPiece(const QByteArray& windows1252);
TextPiece WidePiece(const QString& text);

// A paragraph of a styled document: its text (without the paragraph mark), its style (0 plain,
// 1 "Chapter" which breaks the page before, 2 "Subchapter" based on "Chapter") and its own
// paragraph sprms.
struct StyledParagraph
{
    QString text;
    quint16 style = 0;
    QByteArray sprms;
};

struct WordStreams
{
    QByteArray wordDocument;
    QByteArray table;

    // The compound file with the streams WordDocument and 1Table.
    QByteArray file() const;
};

// A document whose main text is the pieces in order. The pieces are stored in the stream in
// reverse order, so a reader must follow the piece table, not the stream.
WordStreams BuildWordStreams(const std::vector<TextPiece>& pieces);
// A document with a style sheet and paragraph formatting.
WordStreams BuildStyledWordStreams(const std::vector<StyledParagraph>& paragraphs);

void PutU16(QByteArray& bytes, qsizetype at, quint16 value);
void PutU32(QByteArray& bytes, qsizetype at, quint32 value);

} // namespace inkwright::test
