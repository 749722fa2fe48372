#pragma once

#include "engine/native/odf/masterpages.h"
#include "engine/native/odf/odfstyles.h"

#include <optional>

namespace inkwright {
class XmlStream;
}

namespace inkwright::odf {

// What a text document declares before its body: styles and master pages.
struct OdfHead
{
    StyleTable styles;
    MasterPages masters;
    // The page count the producer stored in the document's statistics (meta:page-count).
    std::optional<int> storedPageCount;
};

enum class AutomaticStyles { Read, Skip };

// Reads up to the start of the root element.
void EnterRoot(XmlStream& xml);

// Reads the children of the root, which the stream has just started, up to the start of the
// office:text element of office:body. Styles and master pages go into `head`; with no head they are
// skipped. Returns false when the root ends without a body. Throws DocumentError (NotADocument)
// when the body holds another kind of document than text.
bool ReadToTextBody(XmlStream& xml, OdfHead* head, AutomaticStyles automatic);

// Reads the children of the root of a metadata part (meta.xml), which the stream has just
// started, into `head`.
void ReadMeta(XmlStream& xml, OdfHead& head);

} // namespace inkwright::odf
