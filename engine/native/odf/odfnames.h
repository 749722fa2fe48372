/*
 * Namespace URIs that XmlStream matches elements and attributes against, so a prefix chosen by the
 * producer does not matter. Also the two media types accepted as a text document, a plain text or
 * a text template. They are checked against both the package's mimetype entry and the
 * office:mimetype attribute of a flat file's root.
 */
#pragma once

#include <QStringView>

namespace inkwright::odf {

inline constexpr QStringView OfficeNs = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr QStringView StyleNs = u"urn:oasis:names:tc:opendocument:xmlns:style:1.0";
inline constexpr QStringView TextNs = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr QStringView TableNs = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr QStringView DrawNs = u"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
inline constexpr QStringView Dr3dNs = u"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0";
inline constexpr QStringView FormNs = u"urn:oasis:names:tc:opendocument:xmlns:form:1.0";
inline constexpr QStringView FoNs = u"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
inline constexpr QStringView MetaNs = u"urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
inline constexpr QStringView ManifestNs = u"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";

inline constexpr QStringView TextMimeType = u"application/vnd.oasis.opendocument.text";
inline constexpr QStringView TextTemplateMimeType
    = u"application/vnd.oasis.opendocument.text-template";

} // namespace inkwright::odf
