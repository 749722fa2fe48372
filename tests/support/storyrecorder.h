#pragma once

#include "engine/word/documentreader.h"

#include <QString>

namespace inkwright::test {

// Records a main story as a reader streams it, each page-break event as BreakMark, so that a
// test sees where the breaks fall in the text. The mark must differ from the form feed (12) that
// readers emit for an explicit page or section break, and no test document holds it.
class StoryRecorder : public BodySink
{
public:
    static constexpr QChar BreakMark = u'|';

    bool text(QStringView chunk) override;
    bool pageBreak() override;

    const QString& recorded() const { return m_recorded; }

private:
    QString m_recorded;
};

// The main story that `reader` streams, breaks marked.
QString RecordBody(DocumentReader& reader);

// The main story of the document at `path`, opened by the reader its content calls for, breaks
// marked.
QString RecordBody(const QString& path);

} // namespace inkwright::test
