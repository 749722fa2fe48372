#include "engine/libreoffice/storytext.h"

#include "engine/libreoffice/unostrings.h"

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
    const QString top = cellName.section(u'.', 0, 0);
    qsizetype digits = 0;
    while (digits < top.size() && top[top.size() - 1 - digits].isDigit()) {
        ++digits;
    }
    return top.right(digits);
}

} // namespace

StoryText::StoryText(int wordsWanted)
    : m_wordsWanted(wordsWanted)
    , m_watch(wordsWanted)
{ }

void StoryText::append(QStringView chunk)
{
    m_text += chunk;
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
            firstParagraph.reset();
            continue;
        } else if (const Reference<css::text::XTextRange> paragraph { info, UNO_QUERY };
                   paragraph.is()) {
            append(firstParagraph ? LineBreaksAsWord(*firstParagraph) : paragraphText(paragraph));
            append(ParagraphEnd);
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
    bool started = firstCell.isEmpty();
    QString row;
    for (const OUString& unoName : names) {
        const QString name = FromOUString(unoName);
        started = started || name == firstCell;
        if (!started) {
            continue;
        }
        if (!row.isEmpty() && rowOf(name) != row) {
            append(CellEnd);
        }
        row = rowOf(name);
        const Reference<css::text::XText> cell(table->getCellByName(unoName), UNO_QUERY_THROW);
        StoryText cellText;
        cellText.addText(cell);
        QString content = cellText.text();
        content.chop(ParagraphEnd.size());
        append(content);
        append(CellEnd);
        if (done()) {
            return;
        }
    }
    if (!row.isEmpty()) {
        append(CellEnd);
    }
}

} // namespace inkwright
