/*
 * Prepares a loaded document for reading and chooses how its text is read. DropUnpairedSurrogates
 * turns change recording off, then searches the document with a regular expression for lone
 * surrogates and empties each match. ReadingRulesFor asks the document whether it has redlines,
 * footnotes or endnotes to choose portion reading, and matches the loading filter's name to choose
 * section breaks.
 */
#include "engine/libreoffice/textrules.h"

#include "engine/libreoffice/unostrings.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/document/XRedlinesSupplier.hpp>
#include <com/sun/star/text/XEndnotesSupplier.hpp>
#include <com/sun/star/text/XFootnotesSupplier.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XSearchable.hpp>

namespace inkwright {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

bool hasTrackedChanges(const Reference<css::lang::XComponent>& document)
{
    const Reference<css::document::XRedlinesSupplier> supplier(document, UNO_QUERY);
    // A document without a redlines supplier counts as having no tracked changes.
    return supplier.is() && supplier->getRedlines()->hasElements();
}

bool hasNotes(const Reference<css::lang::XComponent>& document)
{
    const Reference<css::text::XFootnotesSupplier> footnotes(document, UNO_QUERY);
    const Reference<css::text::XEndnotesSupplier> endnotes(document, UNO_QUERY);
    return (footnotes.is() && footnotes->getFootnotes()->getCount() > 0)
        || (endnotes.is() && endnotes->getEndnotes()->getCount() > 0);
}

} // namespace

void DropUnpairedSurrogates(const Reference<css::lang::XComponent>& document)
{
    const Reference<css::util::XSearchable> searchable(document, UNO_QUERY);
    if (!searchable.is()) {
        return;
    }
    // A document that records changes would keep the removal as a tracked deletion.
    Reference<css::beans::XPropertySet>(document, UNO_QUERY_THROW)
        ->setPropertyValue(OUString("RecordChanges"), css::uno::Any(false));
    // Paired surrogates make one code point to the regular expression; only lone ones match.
    const auto descriptor = searchable->createSearchDescriptor();
    descriptor->setSearchString(OUString("[\\uD800-\\uDFFF]"));
    Reference<css::beans::XPropertySet>(descriptor, UNO_QUERY_THROW)
        ->setPropertyValue(OUString("SearchRegularExpression"), css::uno::Any(true));
    const auto found = searchable->findAll(descriptor);
    // Each match is a text range, and setting it to an empty string deletes it. With recording
    // off, the text is removed outright rather than kept as a tracked change.
    for (sal_Int32 i = 0; i < found->getCount(); ++i) {
        found->getByIndex(i).get<Reference<css::text::XTextRange>>()->setString(OUString());
    }
}

ReadingRules ReadingRulesFor(
    const Reference<css::lang::XComponent>& document, const OUString& filter)
{
    // A filter named with the prefix "MS W", or exactly one of the two other names, marks section
    // breaks; any other filter name, such as an OpenDocument one, does not.
    return { .byPortion = hasTrackedChanges(document) || hasNotes(document),
        .sectionBreaks = filter.startsWith("MS W") || filter == "Office Open XML Text"
            || filter == "Rich Text Format" };
}

} // namespace inkwright
