#pragma once

#include <QString>
#include <QStringList>

namespace inkwright {

// The folder of the program file and the files shipped beside it (Samples, x/o.cjs, HAND-M.CUR,
// drag.ico). An installed program keeps them in ../share/inkwright instead.
class ProgramFolder
{
public:
    // The folder of the running executable.
    static ProgramFolder running();

    explicit ProgramFolder(QString folder);

    // The program folder, without a trailing separator.
    const QString& path() const { return m_folder; }

    // Where the shipped file or folder `relative` ("drag.ico", "x/o.cjs") lives: beside the
    // program when it is there, else in ../share/inkwright when it is there, else beside the
    // program.
    QString filePath(const QString& relative) const;

private:
    QString m_folder;
};

} // namespace inkwright
