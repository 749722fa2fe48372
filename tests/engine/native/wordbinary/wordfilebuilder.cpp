/*
 * Writes minimal Word 97-2003 documents in memory for the reader tests. BuildWordStreams lays out
 * a WordDocument stream made of a TextStart-byte FIB followed by the piece bytes, and a table
 * stream holding the piece table. BuildStyledWordStreams then adds a paragraph formatting page to
 * the first stream and a bin table and style sheet to the second, and points FIB ranges at them.
 * WordStreams::file passes both streams to BuildCompoundFile. That function puts the header first,
 * the sector table in sector 0, the directory in sector 1 and the padded streams from sector 2 on.
 * PutU16 and PutU32 write multi-byte fields little-endian in place.
 */
#include "tests/engine/native/wordbinary/wordfilebuilder.h"

#include <QtEndian>

#include <cassert>

namespace inkwright::test {

namespace {

constexpr quint32 SectorSize = 512;
// Markers used in the sector table and in directory links. FreeSector and NoEntry share one value
// but are kept apart by where they are used.
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 NoEntry = 0xFFFFFFFF;
// Size of the FIB block. Text starts right after it in the WordDocument stream, so piece offsets
// and paragraph ends are counted from here.
constexpr qsizetype TextStart = 1024;
// Size of the one formatted page of paragraph runs. It is placed at a multiple of this size in the
// WordDocument stream.
constexpr quint32 PageSize = 512;

// Rounds a stream up to whole sectors and to no less than 4096 bytes, the same value the header
// stores at 0x38. For example, 1030 bytes become 4096, and 5000 bytes become 5120.
QByteArray padded(const QByteArray& stream)
{
    QByteArray bytes = stream;
    const qsizetype size
        = qMax<qsizetype>(4096, (bytes.size() + SectorSize - 1) / SectorSize * SectorSize);
    bytes.resize(size, '\0');
    return bytes;
}

// Builds the 512-byte header. After the fixed signature and fields, every slot of the list from
// 0x4C on is marked free. The first slot is then set to sector 0, where BuildCompoundFile puts the
// sector table. Both chain starts at 0x3C and 0x44 are EndOfChain.
QByteArray compoundHeader()
{
    QByteArray header(SectorSize, '\0');
    header.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    PutU16(header, 0x18, 0x3E);
    PutU16(header, 0x1A, 3);
    PutU16(header, 0x1C, 0xFFFE);
    PutU16(header, 0x1E, 9);
    PutU16(header, 0x20, 6);
    PutU32(header, 0x2C, 1);
    PutU32(header, 0x30, 1);
    PutU32(header, 0x38, 4096);
    PutU32(header, 0x3C, EndOfChain);
    PutU32(header, 0x44, EndOfChain);
    for (qsizetype at = 0x4C; at < SectorSize; at += 4) {
        PutU32(header, at, FreeSector);
    }
    PutU32(header, 0x4C, 0);
    return header;
}

// One 128-byte directory entry. The UTF-16 name starts at offset 0, and its byte length including
// the terminator goes at 64 (Root Entry gives (10+1)*2 = 22). The type byte sits at 66. Only the
// right and child links come from arguments; the slot at 68 is always NoEntry.
QByteArray directoryEntry(
    const QString& name, quint8 type, quint32 child, quint32 right, quint32 start, quint32 size)
{
    QByteArray entry(128, '\0');
    for (qsizetype i = 0; i < name.size(); ++i) {
        PutU16(entry, i * 2, name[i].unicode());
    }
    PutU16(entry, 64, static_cast<quint16>((name.size() + 1) * 2));
    entry[66] = static_cast<char>(type);
    entry[67] = 1;
    PutU32(entry, 68, NoEntry);
    PutU32(entry, 72, right);
    PutU32(entry, 76, child);
    PutU32(entry, 116, start);
    PutU32(entry, 120, size);
    return entry;
}

// Builds a FIB of TextStart bytes with fixed values, the main text length in characters, and a
// piece table placed at offset 0 of the table stream with length clxLength. The caller appends the
// text right after it.
QByteArray fib(quint32 mainTextLength, quint32 clxLength)
{
    QByteArray fib(TextStart, '\0');
    PutU16(fib, 0, 0xA5EC);
    PutU16(fib, FibVersionAt, 0xC1);
    PutU16(fib, FibFlagsAt, 0x0200);
    PutU16(fib, 32, 14);
    PutU16(fib, 62, 22);
    PutU32(fib, FibMainTextLengthAt, mainTextLength);
    PutU16(fib, 152, 93);
    PutU32(fib, FibPieceTableAt, 0);
    PutU32(fib, FibPieceTableAt + 4, clxLength);
    return fib;
}

// Each range is a pair of a 32-bit offset and a 32-bit length, counted from byte 154. Pair 1
// therefore lands at 162 and pair 13 at 258.
void setFibRange(QByteArray& fib, int pair, quint32 offset, quint32 length)
{
    PutU32(fib, 154 + pair * 8, offset);
    PutU32(fib, 154 + pair * 8 + 4, length);
}

// Counts one character per byte when compressed and one per two bytes otherwise.
quint32 charCount(const TextPiece& piece)
{
    return static_cast<quint32>(piece.compressed ? piece.bytes.size() : piece.bytes.size() / 2);
}

// Builds a style entry with a two-byte size prefix. The 10-byte fixed part holds the base style
// shifted left by four at offset 2. The name follows as a count, UTF-16 units and two zero bytes.
// Last comes a paragraph part: four bytes plus the sprms, padded to even length, then two zero
// bytes. With the 3-byte break setting the part is 7 bytes, padded to 8, and its length field
// reads 5.
QByteArray styleEntry(const QString& name, quint16 base, const QByteArray& sprms)
{
    QByteArray std(10, '\0');
    PutU16(std, 2, static_cast<quint16>(1 | (base << 4)));
    PutU16(std, 4, 2);
    QByteArray nameBytes(4 + name.size() * 2, '\0');
    PutU16(nameBytes, 0, static_cast<quint16>(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        PutU16(nameBytes, 2 + i * 2, name[i].unicode());
    }
    std += nameBytes;
    QByteArray paragraphUpx(4, '\0');
    PutU16(paragraphUpx, 0, static_cast<quint16>(2 + sprms.size()));
    paragraphUpx += sprms;
    if (paragraphUpx.size() % 2) {
        paragraphUpx += '\0';
    }
    std += paragraphUpx + QByteArray(2, '\0');
    QByteArray entry(2, '\0');
    PutU16(entry, 0, static_cast<quint16>(std.size()));
    return entry + std;
}

// Three styles follow a 20-byte header whose values match the layout. The 3 matches the entry
// count, the 10 matches each entry's fixed part, and the 18 matches the header bytes after the
// first field. Subchapter has no sprms, so its page break comes only through base style 1.
QByteArray styleSheet()
{
    QByteArray stsh(20, '\0');
    PutU16(stsh, 0, 18);
    PutU16(stsh, 2, 3);
    PutU16(stsh, 4, 10);
    const QByteArray breakBefore("\x07\x24\x01", 3);
    return stsh + styleEntry(QStringLiteral("Normal"), 0x0FFF, {})
        + styleEntry(QStringLiteral("Chapter"), 0, breakBefore)
        + styleEntry(QStringLiteral("Subchapter"), 1, {});
}

// One formatted disk page of paragraph runs, one run per paragraph.
QByteArray paragraphPage(
    const std::vector<StyledParagraph>& paragraphs, const std::vector<quint32>& ends)
{
    // The offsets at the page's start cover the text from TextStart to each paragraph's end. Run
    // properties fill the page from its end downward, and the last byte holds the run count.
    QByteArray page(PageSize, '\0');
    const auto count = static_cast<qsizetype>(paragraphs.size());
    PutU32(page, 0, TextStart);
    qsizetype free = PageSize - 1;
    // End i goes in slot i+1, after TextStart in slot 0. The 13-byte entry for run i starts after
    // all count+1 offsets, and its first byte gives the properties' position in two-byte units.
    for (qsizetype i = 0; i < count; ++i) {
        PutU32(page, (i + 1) * 4, ends[static_cast<std::size_t>(i)]);
        const StyledParagraph& paragraph = paragraphs[static_cast<std::size_t>(i)];
        QByteArray papx(2, '\0');
        PutU16(papx, 0, paragraph.style);
        papx += paragraph.sprms;
        // Pads the properties to an odd length, so that together with their leading length byte
        // they fill an even number of bytes.
        if (papx.size() % 2 == 0) {
            papx += '\0';
        }
        // Steps down past the properties and their length byte, then aligns to even so that free/2
        // is exact. A style-0 paragraph with no sprms takes 3 bytes: free = (511 - 4) & ~1 = 506,
        // the length byte is 2 and the entry byte is 253. A next paragraph with 3 sprm bytes takes
        // 5, giving free = 500.
        free = (free - papx.size() - 1) & ~qsizetype(1);
        page[free] = static_cast<char>((papx.size() + 1) / 2);
        page.replace(free + 1, papx.size(), papx);
        page[(count + 1) * 4 + i * 13] = static_cast<char>(free / 2);
    }
    page[PageSize - 1] = static_cast<char>(count);
    return page;
}

} // namespace

void PutU16(QByteArray& bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void PutU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// Sector n's entry comes after the 512-byte header, because the table occupies sector 0.
qsizetype SectorTableEntryOffset(quint32 sector)
{
    return SectorSize + sector * 4;
}

// Sectors 0 and 1 hold the table and the directory, so stream 0 starts at sector 2. Each later
// stream follows the padded sizes of those before it: with two 4096-byte streams, stream 1 starts
// at sector 10.
quint32 FirstSectorOfStream(
    const std::vector<std::pair<QString, QByteArray>>& streams, std::size_t index)
{
    quint32 sector = 2;
    for (std::size_t i = 0; i < index; ++i) {
        sector += static_cast<quint32>(padded(streams[i].second).size() / SectorSize);
    }
    return sector;
}

QByteArray BuildCompoundFile(const std::vector<std::pair<QString, QByteArray>>& streams)
{
    // The directory fills exactly one 512-byte sector, which holds the root plus three 128-byte
    // stream entries.
    assert(streams.size() <= 3);
    QByteArray fat(SectorSize, '\0');
    for (qsizetype at = 0; at < SectorSize; at += 4) {
        PutU32(fat, at, FreeSector);
    }
    // Entry 0 marks sector 0 as the sector table itself, and entry 1 ends the one-sector directory
    // chain.
    PutU32(fat, 0, FatSector);
    PutU32(fat, 4, EndOfChain);
    QByteArray directory = directoryEntry(
        QStringLiteral("Root Entry"), 5, streams.empty() ? NoEntry : 1, NoEntry, EndOfChain, 0);
    QByteArray data;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const QByteArray bytes = padded(streams[i].second);
        const quint32 first = FirstSectorOfStream(streams, i);
        const auto sectors = static_cast<quint32>(bytes.size() / SectorSize);
        // One table sector holds SectorSize / 4 = 128 entries, and every sector in use needs one
        // of them.
        assert(first + sectors <= SectorSize / 4);
        for (quint32 s = 0; s < sectors; ++s) {
            // Links each sector to the next and ends the chain at the last one. A 4096-byte stream
            // starting at sector 2 links 2 to 3, on up to 9, where its chain ends.
            PutU32(fat, (first + s) * 4, s + 1 == sectors ? EndOfChain : first + s + 1);
        }
        const quint32 right = i + 1 < streams.size() ? static_cast<quint32>(i + 2) : NoEntry;
        // Records the padded size, so the zero padding becomes part of each stream as it is read.
        directory += directoryEntry(
            streams[i].first, 2, NoEntry, right, first, static_cast<quint32>(bytes.size()));
        data += bytes;
    }
    directory.resize(SectorSize, '\0');
    return compoundHeader() + fat + directory + data;
}

TextPiece CompressedPiece(const QByteArray& windows1252)
{
    return { windows1252, true };
}

// Writes each UTF-16 code unit as two little-endian bytes. A character outside the basic plane
// takes two units, as it does in QString.
TextPiece WidePiece(const QString& text)
{
    QByteArray bytes(text.size() * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        PutU16(bytes, i * 2, text[i].unicode());
    }
    return { bytes, false };
}

// The stream order fixes the sectors: WordDocument starts at sector 2 and 1Table follows it.
QByteArray WordStreams::file() const
{
    return BuildCompoundFile(
        { { QStringLiteral("WordDocument"), wordDocument }, { QStringLiteral("1Table"), table } });
}

// Worked example: the pieces "First " (6 one-byte), "zweite Δ " (9 two-byte) and "third\r" (6
// one-byte) are stored last first, at 1024, 1030 and 1048. The character positions in the table
// are 0, 6, 15 and 21.
WordStreams BuildWordStreams(const std::vector<TextPiece>& pieces)
{
    const auto count = static_cast<qsizetype>(pieces.size());
    QByteArray text;
    std::vector<quint32> offsets(pieces.size());
    for (qsizetype i = count - 1; i >= 0; --i) {
        offsets[static_cast<std::size_t>(i)] = static_cast<quint32>(TextStart + text.size());
        text += pieces[static_cast<std::size_t>(i)].bytes;
    }
    // The piece table holds count+1 character positions, then one 8-byte descriptor per piece. The
    // 32-bit file offset starts at byte 2 of each descriptor.
    QByteArray plc((count + 1) * 4 + count * 8, '\0');
    quint32 cp = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const TextPiece& piece = pieces[static_cast<std::size_t>(i)];
        PutU32(plc, i * 4, cp);
        cp += charCount(piece);
        const quint32 offset = offsets[static_cast<std::size_t>(i)];
        // A one-byte piece stores its offset doubled with 0x40000000 set, so 1024 becomes
        // 0x40000800. A two-byte piece stores its offset as it is.
        PutU32(plc, (count + 1) * 4 + i * 8 + 2,
            piece.compressed ? (offset * 2) | 0x40000000 : offset);
    }
    PutU32(plc, count * 4, cp);
    // Wraps the piece table in a 5-byte prefix: a leading byte 2 and the table's length. The FIB
    // records the total size, at offset 0 of the table stream.
    QByteArray clx(5, '\0');
    clx[0] = 2;
    PutU32(clx, 1, static_cast<quint32>(plc.size()));
    clx += plc;
    return { fib(cp, static_cast<quint32>(clx.size())) + text, clx };
}

WordStreams BuildStyledWordStreams(const std::vector<StyledParagraph>& paragraphs)
{
    QString text;
    std::vector<quint32> ends;
    for (const StyledParagraph& paragraph : paragraphs) {
        // Each end is the stream offset just past the paragraph mark, at two bytes per character
        // in the single wide piece. "Preface" therefore ends at 1024 + 8*2 = 1040.
        text += paragraph.text + QChar(13);
        ends.push_back(static_cast<quint32>(TextStart + text.size() * 2));
    }
    WordStreams streams = BuildWordStreams({ WidePiece(text) });
    // The formatting page must start on a 512-byte boundary, and its page index goes into the bin
    // table. For Preface, Chapter one, Body and Subchapter two the stream is 1024 + 80 bytes, so
    // pageNumber is 3 and the page fills bytes 1536 to 2047.
    const auto pageNumber
        = static_cast<quint32>((streams.wordDocument.size() + PageSize - 1) / PageSize);
    streams.wordDocument.resize(pageNumber * PageSize, '\0');
    streams.wordDocument += paragraphPage(paragraphs, ends);
    // The bin table holds the text range it covers, from TextStart to the last paragraph end, then
    // the single page number.
    QByteArray bin(12, '\0');
    PutU32(bin, 0, TextStart);
    PutU32(bin, 4, ends.back());
    PutU32(bin, 8, pageNumber);
    const QByteArray stsh = styleSheet();
    // bin and stsh go after the piece table, so their offsets start at its size. FIB range pair 13
    // points to bin, and pair 1 points to the style sheet.
    const auto tableEnd = static_cast<quint32>(streams.table.size());
    streams.table += bin + stsh;
    setFibRange(streams.wordDocument, 13, tableEnd, static_cast<quint32>(bin.size()));
    setFibRange(streams.wordDocument, 1, tableEnd + static_cast<quint32>(bin.size()),
        static_cast<quint32>(stsh.size()));
    return streams;
}

} // namespace inkwright::test
