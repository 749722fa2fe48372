#pragma once

#include <QRegularExpression>
#include <QStringView>

namespace inkwright {

// A file-name pattern, compiled once for a whole folder. A name matches under the rules of a
// directory search: "*" stands for any run of characters, "?" for one, letter case is ignored, a
// pattern ending in
// ".*" also takes names without an extension (so "*.*" takes every name), and a three-letter
// extension also takes longer extensions that begin with it ("*.doc" takes "a.docx"), as the
// short 8.3 names of other platforms do.
class Wildcard
{
public:
    explicit Wildcard(QStringView pattern);

    bool matches(QStringView name) const { return m_expression.match(name).hasMatch(); }

private:
    QRegularExpression m_expression;
};

} // namespace inkwright
