#pragma once

#include "engine/native/wordbinary/compoundfile.h"

#include <QByteArray>

#include <vector>

namespace inkwright::wordbinary {

// The sections of the main text (PlcfSed) and whether each one starts on a new page. A
// section's properties are read only when its start is reached.
class SectionTable
{
public:
    SectionTable(const QByteArray& plcfSed, CompoundStream wordStream);

    // Whether a section ends just after `cp`.
    bool endsSection(quint32 cp) const { return sectionEndingAfter(cp) != m_sections.end(); }
    // Whether the section after the one that ends just after `cp` starts on a new page; false
    // when no section ends there.
    bool sectionBreakStartsPage(quint32 cp) const;

private:
    struct Section
    {
        quint32 cpEnd = 0;
        quint32 propertiesAt = 0;
    };

    std::vector<Section>::const_iterator sectionEndingAfter(quint32 cp) const;
    bool startsNewPage(const Section& section) const;

    std::vector<Section> m_sections;
    CompoundStream m_wordStream;
};

} // namespace inkwright::wordbinary
