#include "engine/native/ooxml/storywalker.h"

#include "engine/native/common/xmlchildren.h"
#include "engine/native/ooxml/ooxmlnames.h"

#include <algorithm>
#include <array>

namespace inkwright::ooxml {

namespace {

constexpr QStringView ParagraphMark = u"\r";
constexpr QStringView CellEnd = u"\r\a";
constexpr QStringView PageBreak = u"\f";

// Elements that hold no text of the story being read: run and table properties, deleted
// revisions, field codes, and drawings and pictures, whose text boxes are stories of their
// own.
constexpr std::array<QStringView, 20> SkippedWordElements = {
    u"rPr",
    u"delText",
    u"instrText",
    u"delInstrText",
    u"del",
    u"moveFrom",
    u"txbxContent",
    u"drawing",
    u"pict",
    u"object",
    u"sdtPr",
    u"sdtEndPr",
    u"tblPr",
    u"tblGrid",
    u"trPr",
    u"tcPr",
    u"tblPrEx",
    u"background",
    u"fldData",
    u"rt",
};

bool isSkipped(QStringView wordElement)
{
    return std::find(SkippedWordElements.begin(), SkippedWordElements.end(), wordElement)
        != SkippedWordElements.end();
}

std::optional<PageSide> newPageOf(QStringView sectionType)
{
    if (sectionType == u"continuous" || sectionType == u"nextColumn") {
        return std::nullopt;
    }
    if (sectionType == u"oddPage") {
        return PageSide::Odd;
    }
    return sectionType == u"evenPage" ? PageSide::Even : PageSide::Any;
}

bool isPrimary(QStringView headerFooterType)
{
    return headerFooterType.isEmpty() || headerFooterType == u"default";
}

} // namespace

StoryWalker::StoryWalker(XmlStream& xml, ParagraphStyles& styles, StoryEvents& events)
    : m_xml(xml)
    , m_styles(styles)
    , m_events(events)
{ }

bool StoryWalker::run()
{
    while (!m_finished) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::EndDocument:
            m_finished = true;
            break;
        case QXmlStreamReader::StartElement:
            if (!onStart()) {
                return false;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (!onEnd()) {
                return false;
            }
            break;
        case QXmlStreamReader::Characters:
            if (m_inText && !emitShown(m_xml.xml().text())) {
                return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

bool StoryWalker::onStart()
{
    const QXmlStreamReader& xml = m_xml.xml();
    if (m_paragraphPending && !IsWordElement(xml, u"pPr") && !openParagraph()) {
        return false;
    }
    const QStringView ns = xml.namespaceUri();
    if (IsWordNamespace(ns)) {
        return onWordStart(xml.name());
    }
    if (ns == MarkupCompatibilityNs) {
        onCompatibilityStart(xml.name());
    } else if (IsMathNamespace(ns) && xml.name() == u"t") {
        m_inText = true;
    }
    return true;
}

bool StoryWalker::onEnd()
{
    const QXmlStreamReader& xml = m_xml.xml();
    const QStringView ns = xml.namespaceUri();
    if (IsWordNamespace(ns)) {
        return onWordEnd(xml.name());
    }
    if (ns == MarkupCompatibilityNs && xml.name() == u"AlternateContent" && !m_choiceRead.empty()) {
        m_choiceRead.pop_back();
    } else if (IsMathNamespace(ns) && xml.name() == u"t") {
        m_inText = false;
    }
    return true;
}

bool StoryWalker::onWordStart(QStringView name)
{
    if (name == u"p") {
        return startParagraph();
    }
    if (name == u"pPr" && m_inParagraph) {
        readParagraphProperties();
        return openParagraph();
    }
    if (name == u"pPr" || isSkipped(name)) {
        m_xml.skipCurrentElement();
        return true;
    }
    if (name == u"t") {
        m_inText = true;
        return true;
    }
    if (name == u"tab" || name == u"ptab") {
        return emitShown(u"\t");
    }
    if (name == u"br") {
        return onBreak();
    }
    if (name == u"cr") {
        return emitShown(u"\v");
    }
    if (name == u"sym") {
        return emitShown(u"(");
    }
    if (name == u"noBreakHyphen") {
        return emitShown(u"\x1e");
    }
    if (name == u"softHyphen") {
        return emitShown(u"\x1f");
    }
    if (name == u"footnoteReference" || name == u"endnoteReference") {
        const QStringView customMark = WordAttribute(m_xml.xml(), u"customMarkFollows");
        return (!customMark.isEmpty() && IsOn(customMark)) || emitShown(u"\x02");
    }
    if (name == u"lastRenderedPageBreak") {
        return !startsAPageInItsRows() || pageBreak();
    }
    if (name == u"fldChar") {
        onFieldChar();
        return true;
    }
    if (name == u"tbl") {
        return flushCellParagraphMark();
    }
    if (name == u"tr") {
        m_rows.emplace_back();
        return true;
    }
    if (name == u"tc") {
        ++m_cellDepth;
        if (!m_rows.empty()) {
            m_rows.back().breaksInCell = 0;
        }
        return true;
    }
    if (name == u"sectPr") {
        return m_events.sectionEnd(readSectionProperties(), true);
    }
    return true;
}

bool StoryWalker::onWordEnd(QStringView name)
{
    if (name == u"t") {
        m_inText = false;
        return true;
    }
    if (name == u"p") {
        return endParagraph();
    }
    if (name == u"tc") {
        return endCell();
    }
    if (name == u"tr") {
        if (!m_rows.empty()) {
            m_rows.pop_back();
        }
        return text(CellEnd);
    }
    return true;
}

// Of the choices of an mc:AlternateContent the first is read; the fallback only when there is
// no choice, so that the content is read once.
void StoryWalker::onCompatibilityStart(QStringView name)
{
    if (name == u"AlternateContent") {
        m_choiceRead.push_back(false);
        return;
    }
    if (m_choiceRead.empty()) {
        return;
    }
    if (name == u"Choice" && !m_choiceRead.back()) {
        m_choiceRead.back() = true;
    } else if (name == u"Choice" || (name == u"Fallback" && m_choiceRead.back())) {
        m_xml.skipCurrentElement();
    }
}

bool StoryWalker::startParagraph()
{
    if (!flushCellParagraphMark()) {
        return false;
    }
    m_inParagraph = true;
    m_paragraphPending = true;
    m_paragraph = Paragraph();
    return true;
}

// Called once the paragraph's properties are known, before its content. A paragraph in a table
// never breaks before, as in the word processor.
bool StoryWalker::openParagraph()
{
    m_paragraphPending = false;
    if (m_cellDepth > 0 || !m_events.wantsPageBreaks()) {
        return true;
    }
    const bool breaks = m_paragraph.breakBefore.value_or(false)
        || (!m_paragraph.breakBefore && m_styles.breaksBefore(m_paragraph.style));
    return !breaks || pageBreak();
}

// The mark of a paragraph that ends a section is the section break character. In a table cell
// the mark waits: the last paragraph of a cell ends with the cell's end mark instead.
bool StoryWalker::endParagraph()
{
    if (m_paragraphPending && !openParagraph()) {
        return false;
    }
    m_inParagraph = false;
    m_inText = false;
    if (m_paragraph.section) {
        return m_events.text(PageBreak) && releaseHeldPageBreak()
            && m_events.sectionEnd(*m_paragraph.section, false);
    }
    if (m_paragraph.markDeleted) {
        return true;
    }
    if (m_cellDepth > 0) {
        m_cellMarkPending = true;
        return true;
    }
    return m_events.text(ParagraphMark) && releaseHeldPageBreak();
}

bool StoryWalker::endCell()
{
    m_cellMarkPending = false;
    m_cellDepth = std::max(0, m_cellDepth - 1);
    return text(CellEnd);
}

bool StoryWalker::flushCellParagraphMark()
{
    if (!m_cellMarkPending) {
        return true;
    }
    m_cellMarkPending = false;
    return text(ParagraphMark);
}

void StoryWalker::readParagraphProperties()
{
    ForEachChild(m_xml, [this] {
        const QXmlStreamReader& xml = m_xml.xml();
        if (IsWordElement(xml, u"pStyle")) {
            m_paragraph.style = WordAttribute(xml, u"val").toString();
        } else if (IsWordElement(xml, u"pageBreakBefore")) {
            m_paragraph.breakBefore = IsOn(WordAttribute(xml, u"val"));
        } else if (IsWordElement(xml, u"sectPr")) {
            m_paragraph.section = readSectionProperties();
        } else if (IsWordElement(xml, u"rPr")) {
            readParagraphMarkProperties();
        }
    });
}

// A paragraph mark deleted as a tracked change joins its paragraph with the next one.
void StoryWalker::readParagraphMarkProperties()
{
    ForEachChild(m_xml, [this] {
        const QXmlStreamReader& xml = m_xml.xml();
        if (IsWordElement(xml, u"del") || IsWordElement(xml, u"moveFrom")) {
            m_paragraph.markDeleted = true;
        }
    });
}

SectionProperties StoryWalker::readSectionProperties()
{
    SectionProperties section;
    ForEachChild(m_xml, [&] {
        const QXmlStreamReader& xml = m_xml.xml();
        if (IsWordElement(xml, u"type")) {
            const QStringView type = WordAttribute(xml, u"val");
            section.newPage = newPageOf(type);
        } else if (IsWordElement(xml, u"headerReference")
            && isPrimary(WordAttribute(xml, u"type"))) {
            section.headerId = RelationshipId(xml).toString();
        } else if (IsWordElement(xml, u"footerReference")
            && isPrimary(WordAttribute(xml, u"type"))) {
            section.footerId = RelationshipId(xml).toString();
        }
    });
    return section;
}

// The cells of a row stand side by side: where a row runs onto a new page, the word processor
// records a rendered break in each cell that goes on there, and together they start one page.
// So a break starts a page only when its cell holds more breaks than every cell of the row
// before it; a table in a cell counts its own pages towards that cell.
bool StoryWalker::startsAPageInItsRows()
{
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row) {
        if (++row->breaksInCell <= row->mostBreaksInACell) {
            return false;
        }
        row->mostBreaksInACell = row->breaksInCell;
    }
    return true;
}

// The page after an explicit page break starts at the next character; when that is the mark
// of the break's own paragraph, the mark stays on the page before, as the word processor lays
// it out, so the break is held until that is known.
bool StoryWalker::onBreak()
{
    const QStringView type = WordAttribute(m_xml.xml(), u"type");
    if (type == u"page") {
        if (m_fieldCodeDepth > 0) {
            return true;
        }
        m_pageBreakHeld = text(PageBreak);
        return m_pageBreakHeld;
    }
    return emitShown(type == u"column" ? u"\x0e" : u"\v");
}

// A complex field shows its result, between its separator and its end; its code, from its
// start to its separator, is no text. Fields nest.
void StoryWalker::onFieldChar()
{
    const QStringView type = WordAttribute(m_xml.xml(), u"fldCharType");
    if (type == u"begin") {
        m_fieldInResult.push_back(false);
        ++m_fieldCodeDepth;
    } else if (type == u"separate" && !m_fieldInResult.empty() && !m_fieldInResult.back()) {
        m_fieldInResult.back() = true;
        --m_fieldCodeDepth;
    } else if (type == u"end" && !m_fieldInResult.empty()) {
        if (!m_fieldInResult.back()) {
            --m_fieldCodeDepth;
        }
        m_fieldInResult.pop_back();
    }
}

bool StoryWalker::emitShown(QStringView chunk)
{
    return m_fieldCodeDepth > 0 || text(chunk);
}

bool StoryWalker::text(QStringView chunk)
{
    return releaseHeldPageBreak() && m_events.text(chunk);
}

bool StoryWalker::pageBreak()
{
    return releaseHeldPageBreak() && m_events.pageBreak();
}

bool StoryWalker::releaseHeldPageBreak()
{
    if (!m_pageBreakHeld) {
        return true;
    }
    m_pageBreakHeld = false;
    return m_events.pageBreak();
}

} // namespace inkwright::ooxml
