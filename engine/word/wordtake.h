#pragma once

#include <QString>
#include <QStringView>

namespace inkwright {

// Selection normalisation of the selection modes: line feeds removed, carriage returns become
// spaces, so a paragraph mark separates words.
QString NormaliseSelection(QStringView text);

// The first `x` words of `text`: trimmed of spaces (U+0020 only), split at every single space
// (an empty piece counts as a word), the first `x` pieces joined by spaces and trimmed again.
// Empty when there are fewer than `x` pieces; empty for `x` <= 0.
QString TakeFirstWords(QStringView text, int x);

// Watches raw selection text as it is read, chunk by chunk, and tells when the text read so far
// decides the first `x` words of every selection that starts with it (once normalised):
// reading further cannot change the word take.
class SelectionWordWatch
{
public:
    explicit SelectionWordWatch(int x)
        : m_x(x)
    { }

    // Feeds the next chunk; returns holds().
    bool feed(QStringView chunk);
    bool holds() const { return m_x <= 0 || m_holds; }
    void reset() { *this = SelectionWordWatch(m_x); }

private:
    int m_x;
    bool m_started = false;
    bool m_holds = false;
    qsizetype m_spaces = 0;
};

bool SelectionHoldsWords(QStringView prefix, int x);

// Cleaning of a name taken from a document, before the character filter: tab, CR, LF and
// / \ * : ? < > | removed.
QString RemoveForbiddenNameChars(QStringView name);

} // namespace inkwright
