/*
 * Text helpers for taking the first words of a document's selection: they normalise raw selection
 * text, cut its first x space-separated pieces, watch streamed text until the take is settled, and
 * strip characters not allowed in file names. SelectionWordWatch skips LF and treats CR as a
 * space, so it counts the same separators that NormaliseSelection leaves for TakeFirstWords.
 */
#include "engine/word/wordtake.h"

#include <algorithm>

namespace inkwright {

namespace {

QStringView trimSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == u' ') {
        --end;
    }
    return text.sliced(begin, end - begin);
}

} // namespace

QString NormaliseSelection(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\n') {
            continue;
        }
        result.append(c == u'\r' ? QChar(u' ') : c);
    }
    return result;
}

QString TakeFirstWords(QStringView text, int x)
{
    const QStringView trimmed = trimSpaces(text);
    if (x <= 0) {
        return {};
    }
    // Walk to the end of the x-th piece; an empty text has no pieces at all.
    if (trimmed.isEmpty()) {
        return {};
    }
    qsizetype end = 0;
    // Each later piece starts one past the space that ended the previous one, so two adjacent
    // spaces give an empty piece; e.g. "a  b" with x 2 ends after the empty second piece and gives
    // "a".
    for (int piece = 1; piece <= x; ++piece) {
        if (piece > 1) {
            if (end >= trimmed.size()) {
                return {};
            }
            ++end;
        }
        while (end < trimmed.size() && trimmed[end] != u' ') {
            ++end;
        }
        // Reaching the end of the text before the last wanted piece means there are fewer than x
        // pieces.
        if (piece < x && end >= trimmed.size()) {
            return {};
        }
    }
    return trimSpaces(trimmed.first(end)).toString();
}

bool SelectionWordWatch::feed(QStringView chunk)
{
    if (holds()) {
        return true;
    }
    for (const QChar c : chunk) {
        if (c == u'\n') {
            continue;
        }
        const bool space = c == u' ' || c == u'\r';
        // Spaces before the first other character are not counted, matching the trim in
        // TakeFirstWords.
        if (!m_started) {
            m_started = !space;
            continue;
        }
        if (space) {
            ++m_spaces;
        } else if (m_spaces >= m_x) {
            m_holds = true;
            return true;
        }
    }
    return false;
}

bool SelectionHoldsWords(QStringView prefix, int x)
{
    SelectionWordWatch watch(x);
    return watch.feed(prefix);
}

QString RemoveForbiddenNameChars(QStringView name)
{
    static constexpr char16_t Forbidden[]
        = { u'\t', u'\r', u'\n', u'/', u'\\', u'*', u':', u'?', u'<', u'>', u'|' };
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        // Each character is looked up in the table by its UTF-16 code unit and kept only when it
        // is absent.
        if (std::find(std::begin(Forbidden), std::end(Forbidden), c.unicode())
            == std::end(Forbidden)) {
            result.append(c);
        }
    }
    return result;
}

} // namespace inkwright
