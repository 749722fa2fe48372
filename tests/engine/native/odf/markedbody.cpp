/*
 * Builds one string from a reader's main story: every text chunk is appended as it comes, and each
 * page-break event is written as "\f". The sink always returns true, so the reader is never asked
 * to stop early.
 */
#include "tests/engine/native/odf/markedbody.h"

namespace inkwright::test {

namespace {

class MarkingSink : public BodySink
{
public:
    bool text(QStringView chunk) override
    {
        m_text += chunk;
        return true;
    }
    bool pageBreak() override
    {
        m_text += u'\f';
        return true;
    }
    const QString& result() const { return m_text; }

private:
    QString m_text;
};

} // namespace

QString MarkedBody(DocumentReader& reader)
{
    MarkingSink sink;
    reader.readBody(sink);
    return sink.result();
}

} // namespace inkwright::test
