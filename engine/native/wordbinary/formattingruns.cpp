/*
 * Finds the character or paragraph run holding a stream offset with two binary searches: one over
 * the bin table's offsets to choose a page, then one over that page's offsets. The last run found
 * and the last page read are cached. Consecutive lookups inside one run therefore cost nothing,
 * and lookups within one page read it once. Bytes that no bin-table interval or page run covers
 * come back as runs without properties.
 */
#include "engine/native/wordbinary/formattingruns.h"

#include "engine/native/wordbinary/littleendian.h"

namespace inkwright::wordbinary {

namespace {

constexpr quint64 PageSize = 512;
// Only the low 22 bits of a bin table entry give the page number.
constexpr quint32 PageNumberMask = 0x3FFFFF;
constexpr quint64 ParagraphEntrySize = 13;

// The index i with fcs[i] <= fc < fcs[i + 1] among `count` + 1 ascending offsets at the start
// of `plc`, or `count` when no interval holds fc.
quint64 intervalOf(const LittleEndian& plc, quint64 count, quint32 fc)
{
    quint64 low = 0;
    quint64 high = count;
    while (low < high) {
        const quint64 middle = (low + high) / 2;
        // Compares with the interval's end, so low lands on the first interval ending past fc; the
        // final check rejects fc below fcs[0]. With fcs 100, 200, 300 and fc 250, low is 1.
        if (plc.u32(middle * 4 + 4) <= fc) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low < count && plc.u32(low * 4) <= fc ? low : count;
}

// A run without properties from `fc` to the first formatted byte, or to the end when `fc`
// lies past every formatted byte.
FormattingRun unformatted(const LittleEndian& plc, quint64 count, quint32 fc)
{
    // A run before the first formatted byte ends there; one at or past it reaches the maximum
    // fcEnd.
    const quint32 first = count == 0 ? FormattingRun().fcEnd : plc.u32(0);
    return { fc, fc < first ? first : FormattingRun().fcEnd, {} };
}

} // namespace

FormattingRuns::FormattingRuns(Kind kind, QByteArray binTable, CompoundStream wordStream)
    : m_kind(kind)
    , m_binTable(std::move(binTable))
    , m_pageCount(m_binTable.size() >= 4 ? (m_binTable.size() - 4) / 8 : 0)
    , m_wordStream(std::move(wordStream))
{ }

const FormattingRun& FormattingRuns::runAt(quint32 fc)
{
    // m_run starts as the empty run 0 to 0, so the first call always searches.
    if (!m_run.holds(fc)) {
        m_run = findRun(fc);
    }
    return m_run;
}

FormattingRun FormattingRuns::findRun(quint32 fc)
{
    const LittleEndian bin(m_binTable);
    const quint64 index = m_pageCount == 0 ? 0 : intervalOf(bin, m_pageCount, fc);
    if (index >= m_pageCount) {
        return unformatted(bin, m_pageCount, fc);
    }
    const quint32 number = bin.u32((m_pageCount + 1) * 4 + index * 4) & PageNumberMask;
    // Only one page is kept, so alternating between two pages rereads each one.
    if (m_page.number != number) {
        m_page = { number, m_wordStream.read(quint64(number) * PageSize, PageSize) };
    }
    return runInPage(fc, bin.u32(index * 4 + 4));
}

FormattingRun FormattingRuns::runInPage(quint32 fc, quint32 pageEnd)
{
    const LittleEndian page(m_page.bytes);
    // The page's last byte counts its runs.
    const quint64 count = page.u8(PageSize - 1);
    const quint64 entry = intervalOf(page, count, fc);
    if (entry >= count) {
        const quint32 first = count > 0 ? page.u32(0) : pageEnd;
        // Bytes in the page's range that no run covers. A gap before the first run ends at that
        // run. Otherwise it ends at the page's bin-table end, or one byte on when that end is not
        // past fc, so the run always holds fc.
        return { fc, fc < first ? first : qMax(pageEnd, fc + 1), {} };
    }
    return { page.u32(entry * 4), page.u32(entry * 4 + 4), propertiesOf(entry, count) };
}

QByteArray FormattingRuns::propertiesOf(quint64 entry, quint64 count) const
{
    const LittleEndian page(m_page.bytes);
    const quint64 offsets = (count + 1) * 4;
    if (m_kind == Kind::Character) {
        // The entry byte is a word offset into the page, with 0 meaning no properties; the byte
        // there counts the sprm bytes after it.
        const quint64 at = quint64(page.u8(offsets + entry)) * 2;
        return at == 0 ? QByteArray() : page.slice(at + 1, page.u8(at)).toByteArray();
    }
    // Paragraph entries are 13 bytes, the first being the word offset.
    const quint64 at = quint64(page.u8(offsets + entry * ParagraphEntrySize)) * 2;
    if (at == 0) {
        return {};
    }
    const quint8 size = page.u8(at);
    // A size byte of 0 defers to the next byte, counted in words. Otherwise the list is 2 × size −
    // 1 bytes, so a size of 3 gives 5 bytes.
    return size == 0 ? page.slice(at + 2, quint64(page.u8(at + 1)) * 2).toByteArray()
                     : page.slice(at + 1, quint64(size) * 2 - 1).toByteArray();
}

} // namespace inkwright::wordbinary
