#pragma once

#include "runtime/runtimeerror.h"

// The run-time errors whose wording users have always seen in error reports, by what they mean.
namespace inkwright::LegacyErrors {

inline RunTimeError TypeMismatch()
{
    return RunTimeError(QStringLiteral("Type mismatch"));
}

inline RunTimeError Overflow()
{
    return RunTimeError(QStringLiteral("Overflow"));
}

inline RunTimeError DivisionByZero()
{
    return RunTimeError(QStringLiteral("Division by zero"));
}

inline RunTimeError InvalidPropertyValue()
{
    return RunTimeError(QStringLiteral("Invalid property value"));
}

inline RunTimeError InvalidPicture()
{
    return RunTimeError(QStringLiteral("Invalid picture"));
}

inline RunTimeError IndexOutOfBounds()
{
    return RunTimeError(QStringLiteral("Index out of bounds"));
}

// An operation on a word-processor object that an earlier failure left missing.
inline RunTimeError ObjectNotSet()
{
    return RunTimeError(QStringLiteral("Object variable or With block variable not set"));
}

inline RunTimeError FileNotFound(const QString& detail)
{
    return RunTimeError(QStringLiteral("File not found: ") + detail);
}

inline RunTimeError PathNotFound(const QString& detail)
{
    return RunTimeError(QStringLiteral("Path not found: ") + detail);
}

inline QString OutOfMemoryDescription()
{
    return QStringLiteral("Out of memory");
}

} // namespace inkwright::LegacyErrors
