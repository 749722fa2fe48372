#pragma once

#include "engine/native/pdf/pdfprotocol.h"

#include <QString>
#include <QStringList>

namespace inkwright::pdf {

// A PDF's text in the word processor's stories: the running head and foot, and each page's
// body lines without them. Every line ends in CR.
struct PdfStories
{
    QString header;
    QString footer;
    QStringList pages;
};

// The band at the top and the bottom of a page where running heads and feet stand.
inline constexpr quint16 HeadBand = 150;
inline constexpr quint16 FootBand = PlaceScale - 150;

// Splits off the running heads and feet: lines of the top and bottom bands that repeat in about
// the same place on most pages, page numbers counted as repeats (every run of digits matches
// any other). The header is the running heads of the first page that has any, the footer its
// running feet, each a lone CR when there are none. Ligatures read as their letters and soft
// hyphens are dropped throughout.
PdfStories SplitRunningLines(const QList<PdfPage>& pages);

// `line` with ligatures (U+FB00 to U+FB06) as their letters and soft hyphens dropped.
QString PlainLetters(QStringView line);

} // namespace inkwright::pdf
