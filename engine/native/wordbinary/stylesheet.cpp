/*
 * Parses the style sheet into one entry per style, holding its base index and any direct
 * page-break-before setting. resolve then follows each style's base links until one of them sets
 * the flag. readStyles may stop early on damage, and the constructor still resolves whatever was
 * read. breaksPageBefore answers false for any index beyond that.
 */
#include "engine/native/wordbinary/stylesheet.h"

#include "engine/native/wordbinary/littleendian.h"
#include "engine/native/wordbinary/sprms.h"

namespace inkwright::wordbinary {

namespace {

constexpr quint16 ParagraphStyle = 1;
constexpr quint16 NoBase = 0x0FFF;

// The sprms of a paragraph style: its first UPX, after the name, holds the style index and
// then the sprms.
QByteArrayView paragraphSprms(const LittleEndian& std, quint64 baseSize)
{
    const quint64 nameLength = std.u16(baseSize);
    // After the base part come a 2-byte name length, the name in 2-byte characters, and 2 more
    // bytes. With baseSize 10 and a 5-character name, the UPX starts at 24.
    const quint64 upx = baseSize + 2 + nameLength * 2 + 2;
    const quint64 upxSize = std.u16(upx);
    // The slice skips the 2-byte UPX size and the 2-byte style index.
    return upxSize < 2 ? QByteArrayView() : std.slice(upx + 4, upxSize - 2);
}

} // namespace

StyleSheet::StyleSheet(const QByteArray& stsh)
{
    try {
        readStyles(stsh);
    } catch (const DocumentError&) {
        // The styles read before the damage stay in use.
    }
    resolve();
}

void StyleSheet::readStyles(const QByteArray& bytes)
{
    const LittleEndian stsh(bytes);
    const quint64 headerSize = stsh.u16(0);
    const quint64 count = stsh.u16(2);
    const quint64 baseSize = stsh.u16(4);
    // Entries start after the 2-byte header-size field and the header itself.
    quint64 at = 2 + headerSize;
    for (quint64 i = 0; i < count && stsh.holds(at, 2); ++i) {
        const quint64 size = stsh.u16(at);
        Style style;
        // Empty entries and entries shorter than the base part keep the defaults but still take
        // their index.
        if (size >= baseSize && size > 0) {
            const LittleEndian std(stsh.slice(at + 2, size));
            const quint16 kindAndBase = std.u16(2);
            // The low 4 bits hold the style kind and the upper 12 bits the base index.
            style.base = kindAndBase >> 4;
            if ((kindAndBase & 0xF) == ParagraphStyle) {
                const auto breaks
                    = FindSprmByte(paragraphSprms(std, baseSize), SprmParagraphPageBreakBefore);
                if (breaks) {
                    style.breaksBefore = *breaks != 0;
                }
            }
        }
        m_styles.push_back(style);
        // Every entry advances by its size field, including skipped ones.
        at += 2 + size;
    }
}

void StyleSheet::resolve()
{
    m_breaksBefore.assign(m_styles.size(), false);
    for (std::size_t i = 0; i < m_styles.size(); ++i) {
        std::size_t current = i;
        // A base chain longer than the style count loops; it then adds nothing.
        for (std::size_t hops = 0; hops < m_styles.size(); ++hops) {
            const Style& style = m_styles[current];
            if (style.breaksBefore) {
                m_breaksBefore[i] = *style.breaksBefore;
                break;
            }
            // A missing or out-of-range base ends the chain, and the style keeps false.
            if (style.base == NoBase || style.base >= m_styles.size()) {
                break;
            }
            current = style.base;
        }
    }
}

} // namespace inkwright::wordbinary
