#pragma once

#include <QString>
#include <QStringView>

namespace inkwright {

// A procedure with an error handler, named as its error reports name it: the project, the
// module and the procedure, e.g. "Quillmere2021/08/31.Word1.RenameFile". Users quote these
// names to support, so they stay as they always were.
struct Procedure
{
    QStringView project;
    QStringView module;
    QStringView name;

    QString path() const { return QStringLiteral("%1.%2.%3").arg(project, module, name); }
};

// A numbered statement of a procedure; the error report names the failing one by its number.
class Statement
{
public:
    explicit constexpr Statement(int number)
        : m_number(number)
    { }

    constexpr int number() const { return m_number; }

private:
    int m_number;
};

} // namespace inkwright
