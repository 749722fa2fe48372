/*
 * Builds a story's text in Word's selection conventions by walking the office's paragraph
 * enumeration. Paragraphs append their text and a CR. Tables append each cell's text, read by a
 * nested StoryText with no word limit, then CR+7, and add one more CR+7 at each change of row.
 * Under ReadingRules, paragraphs are read portion by portion, skipping tracked deletions and
 * footnote marks, and the CR before a new section becomes a form feed. Every append feeds the word
 * watch, and the loops stop once done() holds.
 */
#include "engine/libreoffice/storytext.h"

#include "engine/libreoffice/unostrings.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XTextRange.hpp>

namespace inkwright {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

constexpr QStringView ParagraphEnd = u"\r";
constexpr QStringView CellEnd = u"\r\a";
constexpr QChar SectionBreak = u'\f';

// The office keeps a line break inside a paragraph as a line feed; Word's text has 11 there.
QString LineBreaksAsWord(QString text)
{
    return text.replace(u'\n', u'\v');
}

QString paragraphText(const Reference<css::text::XTextRange>& paragraph)
{
    return LineBreaksAsWord(FromOUString(paragraph->getString()));
}

// The row part of a cell name such as "B12", or of a split cell's "B12.1.2": "12".
QString rowOf(const QString& cellName)
{
    // Trailing digits are counted from the end of the part before the first dot: "B12.1.2" gives
    // "B12", two digits, so "12". A name with no trailing digits yields an empty row.
    const QString top = cellName.section(u'.', 0, 0);
    qsizetype digits = 0;
    while (digits < top.size() && top[top.size() - 1 - digits].isDigit()) {
        ++digits;
    }
    return top.right(digits);
}

OUString stringProperty(const Reference<css::beans::XPropertySet>& object, const char* name)
{
    return object->getPropertyValue(OUString::createFromAscii(name)).get<OUString>();
}

bool boolProperty(const Reference<css::beans::XPropertySet>& object, const char* name)
{
    return object->getPropertyValue(OUString::createFromAscii(name)).get<bool>();
}

// Whether a redline portion starts (true) or ends (false) a deletion; nothing for another
// change, or a deletion collapsed to a point.
std::optional<bool> deletionBoundary(const Reference<css::beans::XPropertySet>& redline)
{
    if (stringProperty(redline, "RedlineType") != "Delete"
        || boolProperty(redline, "IsCollapsed")) {
        return std::nullopt;
    }
    return boolProperty(redline, "IsStart");
}

} // namespace

StoryText::StoryText(int wordsWanted, ReadingRules rules)
    : m_wordsWanted(wordsWanted)
    , m_rules(rules)
    , m_watch(wordsWanted)
{ }

QString StoryText::portionText(const Reference<css::text::XTextRange>& paragraph)
{
    QString text;
    const auto portions = Reference<css::container::XEnumerationAccess>(paragraph, UNO_QUERY_THROW)
                              ->createEnumeration();
    while (portions->hasMoreElements()) {
        const Reference<css::beans::XPropertySet> portion(portions->nextElement(), UNO_QUERY_THROW);
        const OUString type = stringProperty(portion, "TextPortionType");
        if (type == "Redline") {
            // A redline portion that bounds no deletion leaves the flag as it was. The flag is
            // kept across paragraphs, so a deletion that runs over a paragraph mark keeps skipping
            // text until its end portion.
            m_inDeletion = deletionBoundary(portion).value_or(m_inDeletion);
        } else if (!m_inDeletion && type != "Footnote") {
            text += FromOUString(
                Reference<css::text::XTextRange>(portion, UNO_QUERY_THROW)->getString());
        }
    }
    return LineBreaksAsWord(text);
}

// A paragraph that starts a page style (a new-page section) or another text section (a
// continuous one) follows a section break: the paragraph mark before it becomes the break.
void StoryText::markSectionStart(const Reference<css::text::XTextRange>& paragraph)
{
    const Reference<css::beans::XPropertySet> properties(paragraph, UNO_QUERY_THROW);
    OUString pageStyle;
    properties->getPropertyValue(OUString("PageDescName")) >>= pageStyle;
    Reference<css::uno::XInterface> section;
    properties->getPropertyValue(OUString("TextSection")) >>= section;
    // The first paragraph compares its section with an empty m_section. A change from no section
    // to one, or back, counts as a new section, as does any page style set on the paragraph.
    const bool newSection = !pageStyle.isEmpty() || section != m_section;
    m_section = section;
    // Only a trailing CR is replaced. At the very start of the text, or right after a table (whose
    // text ends in CR+7), nothing changes.
    if (newSection && m_text.endsWith(ParagraphEnd)) {
        m_text.back() = SectionBreak;
    }
}

void StoryText::addParagraph(
    const Reference<css::text::XTextRange>& paragraph, const std::optional<QString>& givenText)
{
    if (m_rules.sectionBreaks) {
        markSectionStart(paragraph);
    }
    if (m_rules.byPortion) {
        append(portionText(paragraph));
        // A deletion still open at the paragraph's end also covers its mark, so no CR is added and
        // the paragraphs on either side join.
        if (!m_inDeletion) {
            append(ParagraphEnd);
        }
        return;
    }
    append(givenText ? LineBreaksAsWord(*givenText) : paragraphText(paragraph));
    append(ParagraphEnd);
}

void StoryText::append(QStringView chunk)
{
    m_text += chunk;
    // A StoryText made with -1, as for each table cell, never feeds its watch, so its done() stays
    // false.
    if (m_wordsWanted >= 0) {
        m_watch.feed(chunk);
    }
}

void StoryText::addParagraphs(const Reference<css::container::XEnumeration>& paragraphs,
    std::optional<QString> firstParagraph)
{
    while (!done() && paragraphs->hasMoreElements()) {
        const Reference<css::lang::XServiceInfo> info(paragraphs->nextElement(), UNO_QUERY);
        if (const Reference<css::text::XTextTable> table { info, UNO_QUERY };
            table.is() && info->supportsService(OUString("com.sun.star.text.TextTable"))) {
            addTable(table);
            // The given first-paragraph text is used only if the first element is a paragraph; a
            // leading table discards it.
            firstParagraph.reset();
            continue;
        } else if (const Reference<css::text::XTextRange> paragraph { info, UNO_QUERY };
                   paragraph.is()) {
            addParagraph(paragraph, firstParagraph);
        }
        firstParagraph.reset();
    }
}

void StoryText::addText(const Reference<css::text::XText>& text)
{
    const Reference<css::container::XEnumerationAccess> access(text, UNO_QUERY_THROW);
    addParagraphs(access->createEnumeration());
}

void StoryText::addTable(const Reference<css::text::XTextTable>& table, const QString& firstCell)
{
    const css::uno::Sequence<OUString> names = table->getCellNames();
    // With no firstCell every cell is read. Otherwise cells before the matching name are skipped,
    // and a name that never appears reads nothing.
    bool started = firstCell.isEmpty();
    QString row;
    for (const OUString& unoName : names) {
        const QString name = FromOUString(unoName);
        started = started || name == firstCell;
        if (!started) {
            continue;
        }
        // Cells A1 "x", B1 "y" and A2 "z" give x CR7 y CR7 CR7 z CR7 CR7: the extra CR+7 closes
        // each row.
        if (!row.isEmpty() && rowOf(name) != row) {
            append(CellEnd);
        }
        row = rowOf(name);
        const Reference<css::text::XText> cell(table->getCellByName(unoName), UNO_QUERY_THROW);
        // The nested reader shares these rules, but its words are counted only when its text
        // reaches this object's append.
        StoryText cellText(-1, m_rules);
        cellText.addText(cell);
        QString content = cellText.text();
        // Drops the cell's final paragraph CR, since CellEnd supplies it.
        content.chop(ParagraphEnd.size());
        append(content);
        append(CellEnd);
        if (done()) {
            return;
        }
    }
    // Closes the last row. An empty table, or one in which firstCell never matched, adds nothing.
    if (!row.isEmpty()) {
        append(CellEnd);
    }
}

} // namespace inkwright
