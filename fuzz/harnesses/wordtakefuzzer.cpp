// The word take. Beyond not crashing, it checks the promise the readers rely on to stop early:
// once a prefix of a selection holds the first X words, no continuation changes them.

#include "engine/word/wordtake.h"

#include <QString>

#include <cstdlib>

namespace {

QString utf16Text(const uint8_t* data, size_t size)
{
    return QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
}

void checkWatchAgreesAcrossChunks(QStringView text, int x, qsizetype chunk)
{
    inkwright::SelectionWordWatch watch(x);
    for (qsizetype at = 0; at < text.size(); at += chunk) {
        watch.feed(text.mid(at, chunk));
    }
    if (watch.holds() != inkwright::SelectionHoldsWords(text, x)) {
        std::abort();
    }
}

void checkPrefixDecidesTake(QStringView text, int x, qsizetype cut)
{
    const QStringView prefix = text.first(cut);
    if (!inkwright::SelectionHoldsWords(prefix, x)) {
        return;
    }
    const QString fromPrefix = inkwright::TakeFirstWords(inkwright::NormaliseSelection(prefix), x);
    const QString fromWhole = inkwright::TakeFirstWords(inkwright::NormaliseSelection(text), x);
    if (fromPrefix != fromWhole) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) {
        return 0;
    }
    const int x = static_cast<int8_t>(data[0]) % 24;
    const QString text = utf16Text(data + 3, size - 3);
    const qsizetype cut = text.isEmpty() ? 0 : data[1] % (text.size() + 1);
    checkWatchAgreesAcrossChunks(text, x, 1 + data[2] % 16);
    checkPrefixDecidesTake(text, x, cut);
    inkwright::RemoveForbiddenNameChars(inkwright::TakeFirstWords(text, x));
    return 0;
}
