/*
 * Turns decoded characters into paragraph-marked text for a BodySink. Each fed chunk is buffered
 * and handed over in one text call, split only at form feeds, which need a page break right after
 * their character.
 */
#include "engine/native/plaintext/textstory.h"

namespace inkwright::plaintext {

namespace {

constexpr QChar ParagraphEnd = u'\r';
constexpr QChar PageBreak = u'\f';

bool isText(QChar c)
{
    return (c >= u' ' || c == u'\t' || c == u'\v') && c != QChar::ByteOrderMark;
}

} // namespace

bool TextStory::feed(QStringView text)
{
    QString pending;
    pending.reserve(text.size());
    for (const QChar c : text) {
        // The CR flag lasts across feed calls, so a CR LF split between two chunks still yields
        // one paragraph end: the LF is dropped because CR came just before it.
        const bool afterCarriageReturn = m_afterCarriageReturn;
        m_afterCarriageReturn = c == u'\r';
        if (c == u'\r' || (c == u'\n' && !afterCarriageReturn)) {
            pending += ParagraphEnd;
        } else if (c == PageBreak) {
            pending += PageBreak;
            if (!flush(pending) || !m_sink.pageBreak()) {
                return false;
            }
        } else if (isText(c)) {
            pending += c;
        }
    }
    return flush(pending);
}

bool TextStory::finish()
{
    // m_last is the final character ever flushed. A story already ending in CR gets no second
    // mark, and an empty story (null m_last) gets one.
    if (m_last == ParagraphEnd) {
        return true;
    }
    QString end(ParagraphEnd);
    return flush(end);
}

bool TextStory::flush(QString& pending)
{
    // pending.back() needs a character, and skipping empty text spares the sink empty calls.
    if (pending.isEmpty()) {
        return true;
    }
    m_last = pending.back();
    const bool more = m_sink.text(pending);
    pending.clear();
    return more;
}

} // namespace inkwright::plaintext
