/*
 * Runs its own StoryWalker over the main part without styles and pauses at each section end to
 * record whether that section starts a new page. A later question resumes the same walk, and the
 * reader and walker are released once the body is finished.
 */
#include "engine/native/ooxml/sectionscanner.h"

namespace inkwright::ooxml {

SectionScanner::SectionScanner(const OoxmlPackage& package, qint64 partCap)
    : m_package(package)
    , m_partCap(partCap)
{ }

std::optional<PageSide> SectionScanner::newPage(int index)
{
    // An index past the last section found gives PageSide::Any.
    return scanTo(index) ? m_newPage[static_cast<size_t>(index)] : PageSide::Any;
}

const SectionProperties& SectionScanner::firstSection()
{
    scanTo(0);
    return m_first;
}

// The walk pauses at each section end, so it never reads further than the section asked for.
bool SectionScanner::scanTo(int index)
{
    const auto wanted = static_cast<size_t>(index);
    while (m_newPage.size() <= wanted && !m_finished) {
        if (!m_walker) {
            m_xml = m_package.openPart(m_package.mainPart(), m_partCap);
            m_walker = std::make_unique<StoryWalker>(*m_xml, m_noStyles, *this);
        }
        m_finished = m_walker->run();
    }
    if (m_finished) {
        m_walker.reset();
        m_xml.reset();
    }
    return m_newPage.size() > wanted;
}

bool SectionScanner::sectionEnd(const SectionProperties& section, bool)
{
    if (m_newPage.empty()) {
        m_first = section;
    }
    m_newPage.push_back(section.newPage);
    // Returning false stops run() here, so scanTo regains control after each section.
    return false;
}

} // namespace inkwright::ooxml
