#pragma once

#include "engine/word/wordtake.h"

#include <QString>

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <optional>

namespace inkwright {

// Collects the text of a story in the conventions of WordDocument::selectionText(): paragraph
// ends CR, line breaks 11, table cells ending in CR + 7 and each table row in CR + 7 more.
// With a word count, it stops once the text read decides that many words.
class StoryText
{
public:
    // `wordsWanted` < 0 reads everything.
    explicit StoryText(int wordsWanted = -1);

    // Appends the paragraphs and tables that `paragraphs` yields (a text's or a range's
    // paragraph enumeration). `firstParagraph`, when given, stands for the text of the first
    // paragraph (whose start lies before the range).
    void addParagraphs(const css::uno::Reference<css::container::XEnumeration>& paragraphs,
        std::optional<QString> firstParagraph = std::nullopt);
    void addText(const css::uno::Reference<css::text::XText>& text);
    // Appends the cells of `table` from the cell named `firstCell` on (all when empty).
    void addTable(
        const css::uno::Reference<css::text::XTextTable>& table, const QString& firstCell = {});

    bool done() const { return m_wordsWanted >= 0 && m_watch.holds(); }
    const QString& text() const { return m_text; }

private:
    void append(QStringView chunk);

    int m_wordsWanted;
    SelectionWordWatch m_watch;
    QString m_text;
};

} // namespace inkwright
