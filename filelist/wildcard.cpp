#include "filelist/wildcard.h"

namespace inkwright {

namespace {

bool SameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

bool MatchesGlob(QStringView text, QStringView pattern)
{
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starAt = -1;
    qsizetype resumeAt = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            resumeAt = t;
        } else if (p < pattern.size() && (pattern[p] == u'?' || SameLetter(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (starAt >= 0) {
            p = starAt + 1;
            t = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

bool IsPlainExtension(QStringView extension)
{
    return extension.size() == 3 && !extension.contains(u'*') && !extension.contains(u'?');
}

// The match a short 8.3 name gives: the name's extension cut to three characters.
bool MatchesShortExtension(QStringView name, QStringView pattern)
{
    const qsizetype patternDot = pattern.lastIndexOf(u'.');
    const qsizetype nameDot = name.lastIndexOf(u'.');
    if (patternDot < 0 || nameDot < 0) {
        return false;
    }
    const QStringView extension = pattern.sliced(patternDot + 1);
    const QStringView nameExtension = name.sliced(nameDot + 1);
    return IsPlainExtension(extension) && nameExtension.size() > 3
        && MatchesGlob(nameExtension.first(3), extension)
        && MatchesGlob(name.first(nameDot), pattern.first(patternDot));
}

} // namespace

bool MatchesWildcard(QStringView name, QStringView pattern)
{
    if (MatchesGlob(name, pattern)) {
        return true;
    }
    if (pattern.endsWith(u".*") && !name.contains(u'.') && MatchesGlob(name, pattern.chopped(2))) {
        return true;
    }
    return MatchesShortExtension(name, pattern);
}

} // namespace inkwright
