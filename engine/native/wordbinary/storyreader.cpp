/*
 * Walks the pieces that cover a range of character positions, decodes each piece as single-byte or
 * UTF-16 text, and passes every character to handle. handle first checks whether the paragraph
 * starting there breaks a page. It then drops deleted text, field characters and field code, and
 * hands the rest to handleShown. handleShown buffers text and flushes it to the sink at paragraph
 * ends, cell ends, page breaks and every 4096 characters. Each step returns false once the sink
 * refuses more, and that false stops all reading.
 */
#include "engine/native/wordbinary/storyreader.h"

#include "engine/native/common/windows1252.h"
#include "engine/native/wordbinary/littleendian.h"
#include "engine/native/wordbinary/sprms.h"

namespace inkwright::wordbinary {

namespace {

constexpr quint32 CharsPerRead = 2048;
constexpr qsizetype FlushSize = 4096;
// A paragraph is looked for over this many pieces at most; beyond, it counts as unbroken.
constexpr std::size_t MaxPiecesPerParagraph = 256;

enum Special : char16_t {
    CellEnd = 7,
    PageBreak = 12,
    ParagraphEnd = 13,
    FieldBegin = 19,
    FieldSeparator = 20,
    FieldEnd = 21,
};

// Compressed pieces hold Windows-1252 bytes.
char16_t fromCompressed(quint8 byte)
{
    return FromWindows1252(byte);
}

} // namespace

StoryReader::StoryReader(WordTextModel& model, BodySink& sink, bool withPageBreaks)
    : m_model(model)
    , m_sink(sink)
    , m_withPageBreaks(withPageBreaks)
{ }

void StoryReader::read(quint32 cpStart, quint32 cpEnd)
{
    const std::vector<Piece>& pieces = m_model.pieces.pieces();
    // pieceAt gives the piece that holds cpStart; the loop ends at the first piece that starts at
    // or past cpEnd.
    for (std::size_t i = m_model.pieces.pieceAt(cpStart); i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (piece.cpStart >= cpEnd) {
            break;
        }
        // Each piece is clipped to the range: piece [100, 200) with range [150, 180) reads 150 to
        // 180.
        if (!readPiece(i, qMax(cpStart, piece.cpStart), qMin(cpEnd, piece.cpEnd))) {
            return;
        }
    }
    flush();
}

bool StoryReader::readPiece(std::size_t index, quint32 cpFrom, quint32 cpTo)
{
    const Piece& piece = m_model.pieces.pieces()[index];
    const quint32 width = piece.bytesPerChar();
    for (quint32 cp = cpFrom; cp < cpTo;) {
        const quint32 count = qMin(CharsPerRead, cpTo - cp);
        // The byte offset grows by the character width: with fcStart 1000 and cpStart 50, cp 60
        // lies at 1010 in a compressed piece and at 1020 otherwise.
        const quint32 fc = piece.fcStart + (cp - piece.cpStart) * width;
        const QByteArray bytes = m_model.wordStream.read(fc, quint64(count) * width);
        const LittleEndian chars(bytes);
        for (quint32 i = 0; i < count; ++i) {
            const char16_t c = width == 1 ? fromCompressed(chars.u8(i)) : chars.u16(quint64(i) * 2);
            if (!handle(c, cp + i, fc + i * width, index)) {
                return false;
            }
        }
        cp += count;
    }
    return true;
}

bool StoryReader::handle(char16_t c, quint32 cp, quint32 fc, std::size_t pieceIndex)
{
    // The break check runs for a paragraph's first character even when that character is deleted
    // or inside field code.
    if (m_paragraphStart) {
        m_paragraphStart = false;
        if (m_withPageBreaks && paragraphBreaksBefore(pieceIndex, fc) && !breakPage()) {
            return false;
        }
    }
    // Deletion is checked first, so deleted field characters leave the field nesting unchanged.
    if (isDeleted(fc) || updateFields(c) || m_fieldsInCode > 0) {
        return true;
    }
    return handleShown(c, cp);
}

bool StoryReader::handleShown(char16_t c, quint32 cp)
{
    switch (c) {
    case ParagraphEnd:
        m_pending += QChar(ParagraphEnd);
        m_paragraphStart = true;
        return flush();
    case CellEnd:
        // Cell ends are emitted as CR followed by 7.
        m_pending += QChar(ParagraphEnd);
        m_pending += QChar(CellEnd);
        m_paragraphStart = true;
        return flush();
    case PageBreak:
        return handleBreakCharacter(cp);
    default:
        m_pending += QChar(c);
        // Ordinary characters flush only once the buffer reaches FlushSize.
        return m_pending.size() < FlushSize || flush();
    }
}

// A page-break character is either a page break inside a paragraph or the mark that ends a
// section; the section's successor decides whether a page starts there.
bool StoryReader::handleBreakCharacter(quint32 cp)
{
    m_pending += QChar(PageBreak);
    // A section mark also ends the paragraph, so the next character starts a new one.
    const bool endsSection = m_model.sections.endsSection(cp);
    if (endsSection) {
        m_paragraphStart = true;
    }
    // Inside a section the character always breaks the page when page breaks are on; at a
    // section's end it does so only when the next section starts a page.
    if (!m_withPageBreaks || (endsSection && !m_model.sections.sectionBreakStartsPage(cp))) {
        return true;
    }
    return breakPage();
}

bool StoryReader::isDeleted(quint32 fc)
{
    // The cached run is reused while fc stays inside it; otherwise the run holding fc is looked up
    // and cached.
    if (fc < m_deletion.fcStart || fc >= m_deletion.fcEnd) {
        const FormattingRun& run = m_model.characters.runAt(fc);
        const auto mark = FindSprmByte(run.properties, SprmCharacterDeleted);
        m_deletion = { run.fcStart, run.fcEnd, mark && ToggleIsOn(*mark) };
    }
    return m_deletion.deleted;
}

// Keeps track of the fields around the current position; true when `c` is a field character.
bool StoryReader::updateFields(char16_t c)
{
    switch (c) {
    case FieldBegin:
        // A new field starts in its code part.
        m_fields.push_back(false);
        ++m_fieldsInCode;
        return true;
    case FieldSeparator:
        // Only a field's first separator counts; further ones are ignored.
        if (!m_fields.empty() && !m_fields.back()) {
            m_fields.back() = true;
            --m_fieldsInCode;
        }
        return true;
    case FieldEnd:
        if (!m_fields.empty()) {
            // A field closed before any separator was still in code, so the count drops.
            m_fieldsInCode -= m_fields.back() ? 0 : 1;
            m_fields.pop_back();
        }
        return true;
    default:
        return false;
    }
}

// A paragraph's properties are those of the formatting run that holds its paragraph mark; the
// mark is found by following the runs from the paragraph's first character across pieces.
bool StoryReader::paragraphBreaksBefore(std::size_t pieceIndex, quint32 fc)
{
    const std::vector<Piece>& pieces = m_model.pieces.pieces();
    // The walk is capped at MaxPiecesPerParagraph pieces; past that, no break is reported.
    for (std::size_t hops = 0; pieceIndex < pieces.size() && hops < MaxPiecesPerParagraph; ++hops) {
        const FormattingRun& run = m_model.paragraphs.runAt(fc);
        // A run that ends within this piece holds the paragraph mark; otherwise the search
        // continues at the next piece's first byte.
        if (run.fcEnd <= pieces[pieceIndex].fcEnd()) {
            // Paragraph properties begin with a 2-byte style index, followed by the modifiers; too
            // short a block falls back to style 0.
            if (run.properties.size() < 2) {
                return m_model.styles.breaksPageBefore(0);
            }
            const auto direct = FindSprmByte(
                QByteArrayView(run.properties).sliced(2), SprmParagraphPageBreakBefore);
            const quint16 style = LittleEndian(run.properties).u16(0);
            // A direct setting on the paragraph overrides its style.
            return direct ? *direct != 0 : m_model.styles.breaksPageBefore(style);
        }
        if (++pieceIndex < pieces.size()) {
            fc = pieces[pieceIndex].fcStart;
        }
    }
    return false;
}

bool StoryReader::breakPage()
{
    // Buffered text is sent first, so the break follows the text before it.
    return flush() && m_sink.pageBreak();
}

bool StoryReader::flush()
{
    if (m_pending.isEmpty()) {
        return true;
    }
    // The buffer is cleared even when the sink stops.
    const bool more = m_sink.text(m_pending);
    m_pending.clear();
    return more;
}

} // namespace inkwright::wordbinary
