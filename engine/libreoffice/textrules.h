#pragma once

#include "engine/libreoffice/storytext.h"

#include <com/sun/star/lang/XComponent.hpp>

namespace inkwright {

// Makes a laid-out document's main text safe to read through the connection: the connection
// carries text as UTF-8 and ends when a text holds a surrogate without its partner, which no
// UTF-8 can hold. Such surrogates are removed from the (never saved) model, as the cleaning of
// a name would drop them anyway. The office searches only documents with a view.
void DropUnpairedSurrogates(const css::uno::Reference<css::lang::XComponent>& document);

// Paragraphs are read by portion only where whole paragraphs would differ from the own readers'
// text: in a document with tracked changes, footnotes or endnotes.
ParagraphReading ParagraphReadingFor(const css::uno::Reference<css::lang::XComponent>& document);

} // namespace inkwright
