/*
 * Joins a relative fixture path onto the folder named by INKWRIGHT_FIXTURES_DIR.
 */
#include "tests/support/fixtures.h"

#include <QDir>

namespace inkwright::test {

QString FixturePath(const QString& relative)
{
    return QDir(QStringLiteral(INKWRIGHT_FIXTURES_DIR)).filePath(relative);
}

} // namespace inkwright::test
