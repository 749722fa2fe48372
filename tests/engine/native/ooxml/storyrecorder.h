#pragma once

#include "tests/engine/native/ooxml/docxbuilder.h"
#include "engine/native/common/documentreader.h"
#include "tests/support/tempdir.h"

#include <QString>

namespace inkwright::test {

// Records a body as the reader streams it, each page break as "|", so that a test sees where
// the breaks fall in the text.
class StoryRecorder : public BodySink
{
public:
    static constexpr QChar BreakMark = u'|';

    bool text(QStringView chunk) override
    {
        m_recorded += chunk;
        return true;
    }
    bool pageBreak() override
    {
        m_recorded += BreakMark;
        return true;
    }

    const QString& recorded() const { return m_recorded; }

private:
    QString m_recorded;
};

// The body of the document at `path`, read through the format-sniffing entry, breaks marked.
QString RecordBody(const QString& path);

// Writes the package that `builder` describes into `dir` and returns its path.
QString WriteDocx(const TempDir& dir, const DocxBuilder& builder,
    const QString& name = QStringLiteral("test.docx"));

} // namespace inkwright::test
