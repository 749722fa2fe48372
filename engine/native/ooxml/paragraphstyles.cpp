/*
 * Decides whether a paragraph style breaks before by reading the styles part once, on the first
 * query, into a table of paragraph styles with their base style and their own page-break-before.
 * Each query resolves a style through its basedOn chain, falling back to the document default from
 * pPrDefault, and caches the answer per id.
 */
#include "engine/native/ooxml/paragraphstyles.h"

#include "engine/native/common/xmlchildren.h"
#include "engine/native/ooxml/ooxmlnames.h"

namespace inkwright::ooxml {

namespace {

// The page-break-before of a paragraph-properties element (w:pPr), when it says.
std::optional<bool> readBreakBefore(XmlStream& xml)
{
    std::optional<bool> breakBefore;
    ForEachChild(xml, [&] {
        if (IsWordElement(xml.xml(), u"pageBreakBefore")) {
            // A pageBreakBefore with no val counts as on; a later one in the same pPr overrides an
            // earlier one.
            breakBefore = IsOn(WordAttribute(xml.xml(), u"val"));
        }
    });
    return breakBefore;
}

} // namespace

ParagraphStyles::ParagraphStyles(PartOpener openPart)
    : m_openPart(std::move(openPart))
{ }

bool ParagraphStyles::breaksBefore(const QString& styleId)
{
    if (!m_loaded) {
        load();
    }
    // When no style is marked default, m_defaultStyle stays empty, and the lookup then falls
    // through to the document default.
    const QString& id = styleId.isEmpty() ? m_defaultStyle : styleId;
    const auto cached = m_resolved.constFind(id);
    if (cached != m_resolved.constEnd()) {
        return *cached;
    }
    const bool result = resolve(id);
    m_resolved.insert(id, result);
    return result;
}

void ParagraphStyles::load()
{
    // Set first, so a styles part that throws midway is not read again on later queries.
    m_loaded = true;
    // A default-constructed instance has no opener and behaves like a document without a styles
    // part.
    const auto xml = m_openPart ? m_openPart() : nullptr;
    if (!xml) {
        return;
    }
    while (xml->readNext() != QXmlStreamReader::EndDocument) {
        const QXmlStreamReader& reader = xml->xml();
        if (!reader.isStartElement()) {
            continue;
        }
        if (IsWordElement(reader, u"pPrDefault")) {
            ForEachChild(*xml, [&] {
                if (IsWordElement(reader, u"pPr")) {
                    m_defaultBreakBefore = readBreakBefore(*xml).value_or(false);
                }
            });
        } else if (IsWordElement(reader, u"style")) {
            readStyle(*xml);
        }
    }
}

void ParagraphStyles::readStyle(XmlStream& xml)
{
    const QXmlStreamReader& reader = xml.xml();
    const QStringView type = WordAttribute(reader, u"type");
    // A style with no type attribute is treated as a paragraph style.
    if (!type.isEmpty() && type != u"paragraph") {
        xml.skipCurrentElement();
        return;
    }
    const QString id = WordAttribute(reader, u"styleId").toString();
    const QStringView isDefault = WordAttribute(reader, u"default");
    if (!isDefault.isEmpty() && IsOn(isDefault)) {
        m_defaultStyle = id;
    }
    Style style;
    ForEachChild(xml, [&] {
        if (IsWordElement(reader, u"basedOn")) {
            style.basedOn = WordAttribute(reader, u"val").toString();
        } else if (IsWordElement(reader, u"pPr")) {
            style.breakBefore = readBreakBefore(xml);
        }
    });
    // A style with neither a base nor a setting of its own would resolve straight to the document
    // default, so dropping it gives the same answer.
    if (!style.basedOn.isEmpty() || style.breakBefore) {
        m_styles.insert(id, style);
    }
}

// Follows the basedOn chain to the first style that says; a chain longer than the number of
// styles has a cycle and says nothing.
bool ParagraphStyles::resolve(const QString& styleId) const
{
    QString id = styleId;
    // With A based on B and B based on A, neither saying anything, the loop stops after three
    // steps and gives the default.
    for (qsizetype step = 0; step <= m_styles.size(); ++step) {
        const auto style = m_styles.constFind(id);
        if (style == m_styles.constEnd()) {
            break;
        }
        if (style->breakBefore) {
            return *style->breakBefore;
        }
        id = style->basedOn;
    }
    return m_defaultBreakBefore;
}

} // namespace inkwright::ooxml
