/*
 * Collects a reader's main story into one string: text chunks as they arrive, and BreakMark at
 * each page break.
 */
#include "tests/support/storyrecorder.h"

#include "engine/native/nativeformats.h"

namespace inkwright::test {

bool StoryRecorder::text(QStringView chunk)
{
    m_recorded += chunk;
    return true;
}

bool StoryRecorder::pageBreak()
{
    m_recorded += BreakMark;
    return true;
}

QString RecordBody(DocumentReader& reader)
{
    StoryRecorder recorder;
    // Whatever readBody streams before it returns is kept.
    reader.readBody(recorder);
    return recorder.recorded();
}

QString RecordBody(const QString& path)
{
    return RecordBody(*OpenNativeDocument(path));
}

} // namespace inkwright::test
