#pragma once

#include "engine/libreoffice/storytext.h"

#include <com/sun/star/lang/XComponent.hpp>

namespace inkwright {

// Makes a laid-out document's main text safe to read through the connection: the connection
// carries text as UTF-8 and ends when a text holds a surrogate without its partner, which no
// UTF-8 can hold. Such surrogates are removed from the (never saved) model, as the cleaning of
// a name would drop them anyway. The office searches only documents with a view.
void DropUnpairedSurrogates(const css::uno::Reference<css::lang::XComponent>& document);

// The rules a document's text needs, `filter` being the office's filter that loaded it:
// paragraphs are read by portion only in a document with tracked changes, footnotes or
// endnotes; section breaks are marked in the formats whose own text marks them (Word's and
// Rich Text, not OpenDocument's).
ReadingRules ReadingRulesFor(
    const css::uno::Reference<css::lang::XComponent>& document, const rtl::OUString& filter);

} // namespace inkwright
