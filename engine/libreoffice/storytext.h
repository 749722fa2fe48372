#pragma once

#include "engine/word/wordtake.h"

#include <QString>

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <optional>

namespace inkwright {

// What reading a story takes beyond whole paragraphs, so that the office's text is the own
// readers' text; each costs calls into the office, so a document asks only for what it needs.
struct ReadingRules
{
    // Paragraphs read portion by portion, which leaves out text deleted under change tracking
    // (whatever the document shows) and the reference marks of footnotes and endnotes.
    bool byPortion = false;
    // A section ends in a page break character (12) in place of its last paragraph mark, as
    // the word processor's own formats hold it.
    bool sectionBreaks = false;
};

// Collects the text of a story in the conventions of WordDocument::selectionText(): paragraph
// ends CR, line breaks 11, table cells ending in CR + 7 and each table row in CR + 7 more.
// With a word count, it stops once the text read decides that many words.
class StoryText
{
public:
    // `wordsWanted` < 0 reads everything.
    explicit StoryText(int wordsWanted = -1, ReadingRules rules = {});

    // Appends the paragraphs and tables that `paragraphs` yields (a text's or a range's
    // paragraph enumeration). `firstParagraph`, when given, stands for the text of the first
    // paragraph (whose start lies before the range); read by portion, the range's own first
    // paragraph holds only the part within the range and `firstParagraph` is not needed.
    void addParagraphs(const css::uno::Reference<css::container::XEnumeration>& paragraphs,
        std::optional<QString> firstParagraph = std::nullopt);
    void addText(const css::uno::Reference<css::text::XText>& text);
    // Appends the cells of `table` from the cell named `firstCell` on (all when empty).
    void addTable(
        const css::uno::Reference<css::text::XTextTable>& table, const QString& firstCell = {});

    bool done() const { return m_wordsWanted >= 0 && m_watch.holds(); }
    const QString& text() const { return m_text; }

    const ReadingRules& rules() const { return m_rules; }

private:
    void append(QStringView chunk);
    void addParagraph(const css::uno::Reference<css::text::XTextRange>& paragraph,
        const std::optional<QString>& givenText);
    QString portionText(const css::uno::Reference<css::text::XTextRange>& paragraph);
    void markSectionStart(const css::uno::Reference<css::text::XTextRange>& paragraph);

    int m_wordsWanted;
    ReadingRules m_rules;
    // The text section of the paragraph read last.
    css::uno::Reference<css::uno::XInterface> m_section;
    // Within text deleted under change tracking: a deletion may run on over paragraph marks.
    bool m_inDeletion = false;
    SelectionWordWatch m_watch;
    QString m_text;
};

} // namespace inkwright
