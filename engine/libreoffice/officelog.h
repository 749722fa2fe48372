#pragma once

#include <QString>

namespace inkwright {

// Where the office's own words go: its standard output and error, and the messages of the
// failures it reports. They are for whoever looks into a problem, never for the user, who gets a
// plain reason; so they are kept in a file of the cache folder, never shown on a terminal or in
// a box. A log grown past a size limit is moved aside once, at the start of a run.
class OfficeLog
{
public:
    // `path` empty: office.log in $XDG_CACHE_HOME/inkwright.
    explicit OfficeLog(const QString& path);

    const QString& path() const { return m_path; }

    // A new descriptor that appends to the log, for the office's output; /dev/null when the log
    // cannot be written. -1 only when neither can be opened.
    int openForAppending() const;

    // Appends a line with the time, `document` and the office's `message`.
    void note(const QString& document, const QString& message) const;

private:
    QString m_path;
};

} // namespace inkwright
