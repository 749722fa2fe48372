#pragma once

#include "engine/word/documentreader.h"

#include <QString>

namespace inkwright::odf {

// Hands a story's text to a sink in chunks of reasonable size, keeping text and page breaks in
// order, and remembers when the sink wants nothing more.
class StoryOutput
{
public:
    explicit StoryOutput(BodySink& sink)
        : m_sink(sink)
    { }

    void append(QStringView text);
    void append(QChar c);
    void pageBreak();
    void flush();
    bool stopped() const { return m_stopped; }

private:
    void flushWhenFull();

    BodySink& m_sink;
    QString m_pending;
    bool m_stopped = false;
};

} // namespace inkwright::odf
