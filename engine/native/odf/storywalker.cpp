/*
 * Turns the body's XML into a flat character stream for a BodySink. read pushes a frame for the
 * story's container and one per started element, so each end tag pops the frame of its own start
 * tag. Skipped elements and mark elements are consumed whole and push none. Frames decide which
 * marks an end tag emits and carry a pending break-after. Text counts only inside paragraphs, with
 * its white space collapsed.
 */
#include "engine/native/odf/storywalker.h"

#include "engine/native/common/xmlstream.h"
#include "engine/native/odf/odfnames.h"

#include <algorithm>
#include <iterator>

namespace inkwright::odf {

namespace {

constexpr QChar ParagraphEnd = u'\r';
constexpr QChar CellEnd = u'\a';
constexpr QChar LineBreak = u'\v';
constexpr QChar Tab = u'\t';
// A space count beyond any real line; it keeps a forged count from filling memory.
constexpr int MaxSpaces = 1 << 16;

struct ElementName
{
    QStringView namespaceUri;
    QStringView localName;
};

// Elements whose content is not part of the story: other stories (notes, comments, frames and
// shapes), deleted text, declarations, index templates, list labels and column definitions.
constexpr ElementName SkippedElements[] = {
    { OfficeNs, u"annotation" },
    { OfficeNs, u"binary-data" },
    { OfficeNs, u"event-listeners" },
    { OfficeNs, u"forms" },
    { TextNs, u"alphabetical-index-source" },
    { TextNs, u"bibliography-source" },
    { TextNs, u"dde-connection-decls" },
    { TextNs, u"illustration-index-source" },
    { TextNs, u"note" },
    { TextNs, u"number" },
    { TextNs, u"object-index-source" },
    { TextNs, u"ruby-text" },
    { TextNs, u"sequence-decls" },
    { TextNs, u"table-index-source" },
    { TextNs, u"table-of-content-source" },
    { TextNs, u"tracked-changes" },
    { TextNs, u"user-field-decls" },
    { TextNs, u"user-index-source" },
    { TextNs, u"variable-decls" },
    { TableNs, u"covered-table-cell" },
    { TableNs, u"shapes" },
    { TableNs, u"table-column" },
    { TableNs, u"table-column-group" },
    { TableNs, u"table-columns" },
    { TableNs, u"table-header-columns" },
};

// Any element in these namespaces is skipped with its whole subtree, whatever its name.
constexpr QStringView SkippedNamespaces[] = { DrawNs, Dr3dNs, FormNs };

bool isSkipped(const XmlStream& xml)
{
    const QStringView ns = xml.xml().namespaceUri();
    const QStringView name = xml.xml().name();
    if (std::find(std::begin(SkippedNamespaces), std::end(SkippedNamespaces), ns)
        != std::end(SkippedNamespaces)) {
        return true;
    }
    const bool listed = std::any_of(std::begin(SkippedElements), std::end(SkippedElements),
        [&](const ElementName& e) { return e.localName == name && e.namespaceUri == ns; });
    return listed
        || (xml.isStart(TextNs, u"section") && xml.attribute(TextNs, u"display") == u"none");
}

bool isXmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

StoryWalker::StoryWalker(XmlStream& xml, const StyleTable& styles, BodySink& sink)
    : m_xml(xml)
    , m_styles(styles)
    , m_out(sink)
{ }

bool StoryWalker::read()
{
    m_frames.push_back({ Closing::Story });
    // The walk ends when the container's end tag pops the Story frame, when the document ends, or
    // when the sink stops.
    while (!m_out.stopped() && !m_frames.empty()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            startElement();
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            break;
        case QXmlStreamReader::Characters:
            // Character data outside any paragraph, such as white space between table rows, is
            // dropped.
            if (m_paragraphDepth > 0) {
                appendCollapsed(m_xml.xml().text());
            }
            break;
        case QXmlStreamReader::EndDocument:
            m_frames.clear();
            break;
        default:
            break;
        }
    }
    m_out.flush();
    return !m_out.stopped();
}

void StoryWalker::startElement()
{
    if (isSkipped(m_xml)) {
        m_xml.skipCurrentElement();
        return;
    }
    const QStringView ns = m_xml.xml().namespaceUri();
    const QStringView name = m_xml.xml().name();
    const bool handled
        = (ns == TextNs && startTextElement(name)) || (ns == TableNs && startTableElement(name));
    if (!handled) {
        m_frames.push_back({ Closing::Nothing });
    }
}

bool StoryWalker::startTextElement(QStringView name)
{
    if (name == u"p" || name == u"h") {
        startBlock(
            StyleFamily::Paragraph, m_xml.attribute(TextNs, u"style-name"), Closing::Paragraph);
        ++m_paragraphDepth;
        m_collapseSpace = true;
        return true;
    }
    if (name == u"s") {
        appendSpaces();
    } else if (name == u"tab") {
        appendMark(Tab);
    } else if (name == u"line-break") {
        appendMark(LineBreak);
    } else if (name == u"soft-page-break") {
        m_out.pageBreak();
    } else {
        return false;
    }
    // Mark elements are consumed here along with their end tag, so they push no frame for
    // endElement to pop.
    m_xml.skipCurrentElement();
    return true;
}

bool StoryWalker::startTableElement(QStringView name)
{
    if (name == u"table") {
        startBlock(StyleFamily::Table, m_xml.attribute(TableNs, u"style-name"), Closing::Table);
    } else if (name == u"table-row") {
        m_frames.push_back({ Closing::Row });
    } else if (name == u"table-cell") {
        m_frames.push_back({ Closing::Cell });
        m_lastBlockWasParagraph = false;
    } else {
        return false;
    }
    return true;
}

void StoryWalker::startBlock(StyleFamily family, QStringView styleName, Closing closing)
{
    const PageFlow flow = m_styles.flowOf(family, styleName);
    if (!m_sawBlock) {
        m_sawBlock = true;
        // Only the first paragraph or table records its master page, even when it has none.
        m_firstBlockMasterPage = flow.masterPage;
    }
    // A block that names a master page starts a new page, just as one with break-before does.
    if (flow.breakBefore || !flow.masterPage.isEmpty()) {
        m_out.pageBreak();
    }
    // break-after is kept in the frame, and endElement applies it once the block's closing marks
    // are out.
    m_frames.push_back({ closing, flow.breakAfter });
}

void StoryWalker::endElement()
{
    const Frame frame = m_frames.back();
    m_frames.pop_back();
    switch (frame.closing) {
    case Closing::Paragraph:
        --m_paragraphDepth;
        m_out.append(ParagraphEnd);
        // Each paragraph's text reaches the sink when the paragraph ends, without waiting for the
        // chunk to fill.
        m_out.flush();
        m_lastBlockWasParagraph = true;
        break;
    case Closing::Cell:
        // The cell's last paragraph mark is its end-of-cell mark; a cell that ends without one
        // (empty, or ending in a nested table) still shows a whole mark.
        if (!m_lastBlockWasParagraph) {
            m_out.append(ParagraphEnd);
        }
        m_out.append(CellEnd);
        m_lastBlockWasParagraph = false;
        break;
    case Closing::Row:
        // A row adds its own paragraph and cell marks after its last cell's. For example, a row of
        // cells "a" and "b" gives a, CR, 7, b, CR, 7, CR, 7.
        m_out.append(ParagraphEnd);
        m_out.append(CellEnd);
        m_lastBlockWasParagraph = false;
        break;
    case Closing::Table:
        m_lastBlockWasParagraph = false;
        break;
    case Closing::Story:
    case Closing::Nothing:
        break;
    }
    if (frame.breakAfter) {
        m_out.pageBreak();
    }
}

// Runs of white space in the markup show as one space, and none at the start of a paragraph.
void StoryWalker::appendCollapsed(QStringView text)
{
    // Example: "  a \n b" at a paragraph's start gives "a b". The leading spaces are dropped, and
    // the run before b becomes one space. The collapse state carries across text chunks and spans.
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (!isXmlSpace(c)) {
            shown += c;
            m_collapseSpace = false;
        } else if (!m_collapseSpace) {
            shown += u' ';
            m_collapseSpace = true;
        }
    }
    m_out.append(shown);
}

void StoryWalker::appendSpaces()
{
    bool ok = false;
    const int count = m_xml.attribute(TextNs, u"c").toInt(&ok);
    // text:c gives the count, so c="3" gives three spaces. A count that does not parse gives one,
    // and 0 or a negative count is raised to 1.
    m_out.append(QString(ok ? std::clamp(count, 1, MaxSpaces) : 1, u' '));
    // Spaces from text:s are kept as written, so white space that follows in the markup still adds
    // one more space.
    m_collapseSpace = false;
}

void StoryWalker::appendMark(QChar mark)
{
    m_out.append(mark);
    m_collapseSpace = false;
}

} // namespace inkwright::odf
