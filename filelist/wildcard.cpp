#include "filelist/wildcard.h"

namespace inkwright {

namespace {

// "[" opens a character set in the conversion; a directory search takes it as itself, and
// "[[]" is the set that holds just "[".
QString BracketsAsThemselves(QStringView wildcard)
{
    return wildcard.toString().replace(u'[', QStringLiteral("[[]"));
}

// The conversion keeps "*" and "?" from matching "/", which is harmless: a file name holds none.
QString Unanchored(QStringView wildcard)
{
    return QRegularExpression::wildcardToRegularExpression(
        BracketsAsThemselves(wildcard), QRegularExpression::UnanchoredWildcardConversion);
}

// A pattern ending in ".*" also takes names without an extension, so "*.*" takes every name.
QString NameWithoutExtension(QStringView pattern)
{
    if (!pattern.endsWith(u".*")) {
        return {};
    }
    return QStringLiteral("(?=[^.]*\\z)") + Unanchored(pattern.chopped(2));
}

// The match a short 8.3 name gives: the name's extension cut to three characters, so a plain
// three-letter extension takes longer ones that begin with it.
QString ShortExtension(QStringView pattern)
{
    const qsizetype dot = pattern.lastIndexOf(u'.');
    if (dot < 0) {
        return {};
    }
    const QStringView extension = pattern.sliced(dot + 1);
    if (extension.size() != 3 || extension.contains(u'*') || extension.contains(u'?')) {
        return {};
    }
    return Unanchored(pattern.first(dot)) + QStringLiteral("\\.") + Unanchored(extension)
        + QStringLiteral("[^.]+");
}

QRegularExpression Compile(QStringView pattern)
{
    QStringList alternatives { Unanchored(pattern), NameWithoutExtension(pattern),
        ShortExtension(pattern) };
    alternatives.removeAll(QString());
    return QRegularExpression(QRegularExpression::anchoredPattern(alternatives.join(u'|')),
        QRegularExpression::CaseInsensitiveOption);
}

} // namespace

Wildcard::Wildcard(QStringView pattern)
    : m_expression(Compile(pattern))
{ }

} // namespace inkwright
