// A source replaced by another file between the look at its type and its opening, as an editor
// saving by rename does: the copy is of the file that was looked at, named after its own words.

#include "tests/support/fixtures.h"
#include "tests/support/programrun.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/wait.h>

using namespace inkwright::test;
using namespace std::chrono_literals;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReplacedSourceTest, FileLookedAtIsTheFileCopiedAndNamed)
{
    const TempDir dir;
    const QByteArray looked = readAll(FixturePath(QStringLiteral("ooxml/libreoffice-html.docx")));
    const QByteArray other = readAll(FixturePath(QStringLiteral("odf/libreoffice-report.fodt")));
    ASSERT_FALSE(looked.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    const QString source = dir.write(QStringLiteral("in/report.docx"), looked);
    const QString saved = dir.write(QStringLiteral("in/.report.docx.new"), other);
    const QString out = dir.mkdir(QStringLiteral("out"));

    const pid_t pid = StartProgram({ QStringLiteral(INKWRIGHT_RENAME_PROGRAM),
        { QStringLiteral("--mode=0"), QStringLiteral("--words=3"),
            QStringLiteral("--engine=native"), QStringLiteral("--to"), out, source },
        { QStringLiteral("LD_PRELOAD=" INKWRIGHT_COPYPATH_SHIM),
            QStringLiteral("INKWRIGHT_SHIM_REPLACE=") + source + u'\t' + saved,
            QStringLiteral("XDG_STATE_HOME=") + dir.filePath(QStringLiteral("state")) } });
    const int status = WaitForProgram(pid, 60s);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readAll(source), other) << "the shim did not replace the source";
    const QStringList copies = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(copies, QStringList { QStringLiteral("Harbour survey notes.docx") });
    EXPECT_EQ(readAll(out + u'/' + copies.first()), looked);
}

} // namespace
