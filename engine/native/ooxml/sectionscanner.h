#pragma once

#include "engine/native/ooxml/ooxmlpackage.h"
#include "engine/native/ooxml/storywalker.h"

#include <memory>
#include <vector>

namespace inkwright::ooxml {

// Finds the sections of the body in a walk of its own that runs only as far as a question
// needs: a section's properties stand at its end, so whether the section after a break starts
// on a new page is known only further on in the body. What it finds is kept for later readings.
class SectionScanner : public StoryEvents
{
public:
    SectionScanner(const OoxmlPackage& package, qint64 partCap);

    // The side of the new page that the section `index` (from 0, in body order) starts on; none
    // when it starts on the same page. A section without properties of its own starts on a new
    // page, as the default says.
    std::optional<PageSide> newPage(int index);
    // The properties of the first section; defaults when the body holds none.
    const SectionProperties& firstSection();

    // The scan's own events: it looks at section ends only, and pauses at each.
    bool text(QStringView) override { return true; }
    bool pageBreak() override { return true; }
    bool wantsPageBreaks() const override { return false; }
    bool sectionEnd(const SectionProperties& section, bool atBodyEnd) override;

private:
    bool scanTo(int index);

    const OoxmlPackage& m_package;
    qint64 m_partCap;
    ParagraphStyles m_noStyles;
    std::unique_ptr<XmlStream> m_xml;
    std::unique_ptr<StoryWalker> m_walker;
    bool m_finished = false;
    std::vector<std::optional<PageSide>> m_newPage;
    SectionProperties m_first;
};

} // namespace inkwright::ooxml
