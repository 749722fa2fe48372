/*
 * Separates running heads and feet from a PDF's body text. RepeatCount first counts, for each
 * normalized text and coarse place, how many pages hold a line outside the body band there.
 * SplitRunningLines then sends each line that counts as running to its page's heads or feet, and
 * every other line to that page's body, one '\r' per line. The header and footer stories come from
 * the first page that has any running head or foot.
 */
#include "engine/native/pdf/runningheads.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <array>

namespace inkwright::pdf {

namespace {

// Lines this close count as standing in the same place.
constexpr int PlaceBin = 20;

enum class Band { Head, Body, Foot };

// Both bounds are inclusive: a place equal to HeadBand is in the head band, and one equal to
// FootBand is in the foot band.
Band bandOf(const PdfLine& line)
{
    if (line.place <= HeadBand) {
        return Band::Head;
    }
    return line.place >= FootBand ? Band::Foot : Band::Body;
}

// What makes two lines the same running line: their letters, whatever their case, spacing and
// numbers.
QString keyOf(const PdfLine& line)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    // Letters are normalized, spacing simplified, case folded and each run of digits turned into
    // '#': "Page 12  of 30" and "page 13 of 30" both become "page # of #".
    return PlainLetters(line.text).simplified().toCaseFolded().replace(digits, QStringLiteral("#"));
}

struct Place
{
    QString key;
    int bin;

    bool operator==(const Place&) const = default;
};

// The hash lets Place serve as a key in QSet and QHash, combining the text key and the bin.
size_t qHash(const Place& place, size_t seed = 0)
{
    return qHashMulti(seed, place.key, place.bin);
}

// How many pages hold each banded line in each place.
class RepeatCount
{
public:
    explicit RepeatCount(const QList<PdfPage>& pages)
    {
        for (const PdfPage& page : pages) {
            // A set per page, so a page counts once for each place even when the same line appears
            // on it twice.
            QSet<Place> seen;
            for (const PdfLine& line : page) {
                if (bandOf(line) != Band::Body) {
                    seen.insert(placeOf(line));
                }
            }
            for (const Place& place : seen) {
                ++m_pages[place];
            }
        }
        // More than half the pages, and at least 2: a 1-page document needs 2 (so it never has
        // running lines), 5 pages need 3, and 10 pages need 6.
        m_needed = qMax(2, int(pages.size()) / 2 + 1);
    }

    // A banded line found in about its place on most pages.
    bool isRunning(const PdfLine& line) const
    {
        // A banded line whose key is empty after simplifying never counts as running.
        if (bandOf(line) == Band::Body || keyOf(line).isEmpty()) {
            return false;
        }
        const Place place = placeOf(line);
        int pages = 0;
        // Neighbouring bins are added so that small shifts still match: place 399 (bin 19) and
        // place 401 (bin 20) each see the other's count.
        for (const int bin : { place.bin - 1, place.bin, place.bin + 1 }) {
            pages += m_pages.value({ place.key, bin });
        }
        return pages >= m_needed;
    }

private:
    // The bin is the place divided by 20, so places 0 to 19 share bin 0, and the scale of 1000
    // spans 51 bins.
    static Place placeOf(const PdfLine& line) { return { keyOf(line), line.place / PlaceBin }; }

    QHash<Place, int> m_pages;
    int m_needed = 2;
};

QString storyOf(const QStringList& lines)
{
    QString story;
    for (const QString& line : lines) {
        story += line + u'\r';
    }
    // An empty list still gives one paragraph mark, so a header or footer story is never empty.
    return story.isEmpty() ? QStringLiteral("\r") : story;
}

} // namespace

QString PlainLetters(QStringView line)
{
    // Expansions of the seven ligature code points U+FB00 to U+FB06, indexed by the code point
    // minus 0xFB00.
    static const std::array<QStringView, 7> Ligatures
        = { u"ff", u"fi", u"fl", u"ffi", u"ffl", u"st", u"st" };
    QString plain;
    plain.reserve(line.size());
    for (const QChar c : line) {
        // Soft hyphens are dropped; every other character is kept as it is.
        if (c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06) {
            plain += Ligatures[c.unicode() - 0xFB00];
        } else if (c != QChar::SoftHyphen) {
            plain += c;
        }
    }
    return plain;
}

PdfStories SplitRunningLines(const QList<PdfPage>& pages)
{
    const RepeatCount repeats(pages);
    PdfStories stories;
    QStringList heads;
    QStringList feet;
    for (const PdfPage& page : pages) {
        QString body;
        QStringList pageHeads;
        QStringList pageFeet;
        for (const PdfLine& line : page) {
            const QString text = PlainLetters(line.text);
            // Body lines keep their page order, and running lines are left out of the body.
            if (!repeats.isRunning(line)) {
                body += text + u'\r';
            } else {
                (bandOf(line) == Band::Head ? pageHeads : pageFeet) << text;
            }
        }
        // Only the first page that has running heads (or feet) sets the story; later pages never
        // replace it.
        if (heads.isEmpty()) {
            heads = pageHeads;
        }
        if (feet.isEmpty()) {
            feet = pageFeet;
        }
        stories.pages << body;
    }
    stories.header = storyOf(heads);
    stories.footer = storyOf(feet);
    return stories;
}

} // namespace inkwright::pdf
