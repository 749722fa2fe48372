/*
 * Reads the section table's end positions and property offsets once, at construction. It then
 * answers, for a character position, whether a section ends just after it and whether the next
 * section begins a page. Lookups binary-search the stored ends. A section's property block is read
 * from the document stream only when sectionBreakStartsPage reaches it.
 */
#include "engine/native/wordbinary/sectiontable.h"

#include "engine/native/wordbinary/littleendian.h"
#include "engine/native/wordbinary/sprms.h"

#include <algorithm>

namespace inkwright::wordbinary {

namespace {

constexpr quint64 SectionDescriptorSize = 12;
constexpr quint32 NoProperties = 0xFFFFFFFF;
constexpr quint8 ContinuousBreak = 0;
constexpr quint8 NewColumnBreak = 1;
constexpr quint8 NewPageBreak = 2;

} // namespace

SectionTable::SectionTable(const QByteArray& bytes, CompoundStream wordStream)
    : m_wordStream(std::move(wordStream))
{
    if (bytes.size() < 4) {
        return;
    }
    const LittleEndian plc(bytes);
    // The table is count + 1 positions of 4 bytes, then count descriptors of 12 bytes, so it holds
    // (size - 4) / 16 sections; a 36-byte table gives 2 sections, with descriptors starting at
    // byte 12.
    const quint64 count = (quint64(bytes.size()) - 4) / (4 + SectionDescriptorSize);
    const quint64 descriptors = (count + 1) * 4;
    for (quint64 i = 0; i < count; ++i) {
        // Section i keeps position i + 1, which is its end, and the 32-bit property offset at byte
        // 2 of its descriptor.
        m_sections.push_back(
            { plc.u32(i * 4 + 4), plc.u32(descriptors + i * SectionDescriptorSize + 2) });
    }
}

std::vector<SectionTable::Section>::const_iterator SectionTable::sectionEndingAfter(
    quint32 cp) const
{
    // lower_bound needs the section ends in ascending order, as the table stores them.
    const auto ending = std::lower_bound(m_sections.begin(), m_sections.end(), cp + 1,
        [](const Section& s, quint32 value) { return s.cpEnd < value; });
    // Only an exact match counts, so cp must be the last character of that section.
    return ending != m_sections.end() && ending->cpEnd == cp + 1 ? ending : m_sections.end();
}

bool SectionTable::sectionBreakStartsPage(quint32 cp) const
{
    const auto ending = sectionEndingAfter(cp);
    // The last section has no successor, so its end never starts a page.
    if (ending == m_sections.end() || ending + 1 == m_sections.end()) {
        return false;
    }
    return startsNewPage(*(ending + 1));
}

bool SectionTable::startsNewPage(const Section& section) const
{
    // A section without a property block is taken to start a new page.
    if (section.propertiesAt == NoProperties) {
        return true;
    }
    const quint64 size = LittleEndian(m_wordStream.read(section.propertiesAt, 2)).u16(0);
    const QByteArray sprms = m_wordStream.read(quint64(section.propertiesAt) + 2, size);
    // A break kind that is not set counts as a new page, so only continuous and new-column breaks
    // keep the page.
    const quint8 kind = FindSprmByte(sprms, SprmSectionBreakKind).value_or(NewPageBreak);
    return kind != ContinuousBreak && kind != NewColumnBreak;
}

} // namespace inkwright::wordbinary
