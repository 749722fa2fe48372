#pragma once

#include "engine/native/common/xmlstream.h"

namespace inkwright {

// Calls `visit` at the start of each child of the current element, until the element ends.
// Whatever of a child `visit` leaves unread is skipped, so `visit` sees direct children only.
template<typename Visit> void ForEachChild(XmlStream& xml, Visit visit)
{
    const int depth = xml.depth();
    while (xml.readNext() != QXmlStreamReader::EndDocument && xml.depth() >= depth) {
        if (xml.xml().isStartElement()) {
            visit();
            if (xml.depth() > depth) {
                xml.skipCurrentElement();
            }
        }
    }
}

} // namespace inkwright
