/*
 * Buffers story text and passes it to the sink once 4096 characters are pending, before each page
 * break, and on flush. Once the sink returns false from text or pageBreak, all later output is
 * dropped.
 */
#include "engine/native/odf/storyoutput.h"

namespace inkwright::odf {

namespace {
constexpr qsizetype ChunkSize = 4096;
}

void StoryOutput::append(QStringView text)
{
    if (!m_stopped) {
        m_pending += text;
        flushWhenFull();
    }
}

void StoryOutput::append(QChar c)
{
    if (!m_stopped) {
        m_pending += c;
        flushWhenFull();
    }
}

void StoryOutput::pageBreak()
{
    flush();
    if (!m_stopped) {
        m_stopped = !m_sink.pageBreak();
    }
}

void StoryOutput::flush()
{
    if (!m_stopped && !m_pending.isEmpty()) {
        m_stopped = !m_sink.text(m_pending);
        m_pending.clear();
    }
}

void StoryOutput::flushWhenFull()
{
    if (m_pending.size() >= ChunkSize) {
        flush();
    }
}

} // namespace inkwright::odf
