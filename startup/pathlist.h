#pragma once

#include <QString>

namespace inkwright {

// The rows of the file list, as far as loading the samples needs them.
class PathList
{
public:
    virtual ~PathList() = default;

    // True when a row's text is exactly `path` (letter case counts).
    virtual bool hasItem(const QString& path) const = 0;
    // Appends a row whose text is `path`.
    virtual void append(const QString& path) = 0;
};

} // namespace inkwright
