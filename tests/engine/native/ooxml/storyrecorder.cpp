/*
 * Streams a document's body into a StoryRecorder to get its text with break marks, and writes a
 * builder's package into a temporary directory.
 */
#include "tests/engine/native/ooxml/storyrecorder.h"

#include "engine/native/nativeformats.h"

namespace inkwright::test {

QString RecordBody(const QString& path)
{
    StoryRecorder recorder;
    OpenNativeDocument(path)->readBody(recorder);
    return recorder.recorded();
}

QString WriteDocx(const TempDir& dir, const DocxBuilder& builder, const QString& name)
{
    const QString path = dir.filePath(name);
    builder.writeTo(path);
    return path;
}

} // namespace inkwright::test
