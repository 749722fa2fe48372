#pragma once

#include "engine/word/documentreader.h"

#include <QString>
#include <QStringView>

namespace inkwright::plaintext {

// Passes decoded text to a sink in the word processor's conventions: each line (ended by LF,
// CR LF or CR) a paragraph ending in CR, a form feed a page break after its character, tab and
// vertical tab as they are; other control characters and byte-order marks are no text. The
// story ends with a paragraph mark, as the word processor's does.
class TextStory
{
public:
    explicit TextStory(BodySink& sink)
        : m_sink(sink)
    { }

    // Returns false once the sink needs nothing more.
    bool feed(QStringView text);
    bool finish();

private:
    bool flush(QString& pending);

    BodySink& m_sink;
    bool m_afterCarriageReturn = false;
    QChar m_last;
};

} // namespace inkwright::plaintext
