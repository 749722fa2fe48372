/*
 * Converts between Qt and office strings by reusing the UTF-16 code units as they are, with no
 * re-encoding, so lone surrogates pass through unchanged.
 */
#pragma once

#include <QString>

#include <rtl/ustring.hxx>

namespace inkwright {

using rtl::OUString;

// Both string types are UTF-16.
inline QString FromOUString(const OUString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

inline OUString ToOUString(const QString& text)
{
    return OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), sal_Int32(text.size()));
}

} // namespace inkwright
