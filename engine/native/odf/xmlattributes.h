#pragma once

#include <QStringView>

#include <optional>

namespace inkwright {
class XmlStream;
}

namespace inkwright::odf {

// The value of an attribute of the current start element, matched by namespace URI and local
// name; nothing when the element has no such attribute (unlike an empty value).
std::optional<QStringView> OptionalAttribute(
    const XmlStream& xml, QStringView namespaceUri, QStringView localName);

} // namespace inkwright::odf
