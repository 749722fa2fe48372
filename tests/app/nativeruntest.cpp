/*
 * Drives the window's pushButton2 against the program's own reader on a copied DOCX, then checks
 * where the renamed copy lands and that the source and the new copy both keep the fixture's exact
 * bytes. SetUp loads the window with a native reader and copies the fixture into docs/. run sets
 * the rename mode and queues the answer for X before the click, because the click carries out the
 * whole run before it returns.
 */
#include "app/wordengine.h"
#include "filelist/filelistview.h"
#include "form1fixture.h"
#include "tests/support/fixtures.h"

#include <QFile>
#include <QTest>

namespace inkwright::test {
namespace {

// A file that cannot be opened reads as an empty array, so a missing copy shows up as a failed
// comparison rather than an error at this point.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window over the program's own word processor, reading real documents.
class NativeRunTest : public Form1Test
{
protected:
    void SetUp() override
    {
        // The braced list is evaluated before make_unique replaces the pointer, so
        // services->programFolder still reads the fixture's earlier services.
        services = std::make_unique<Form1Services>(
            Form1Services { settings, dialogs, errors, folderBrowser, pump, *native, writer,
                launcher, random, skin, programEnd, services->programFolder });
        // Stored before load() so the window reads it as the destination. The first test expects
        // the copy there.
        settings.values.insert(QStringLiteral("Text1"), destination + u'/');
        ASSERT_TRUE(load());
        source = dir.filePath(QStringLiteral("docs/report.docx"));
        // mkdir returns the new path, and an empty result means the folder was not made.
        ASSERT_TRUE(dir.mkdir(QStringLiteral("docs")).size() > 0);
        ASSERT_TRUE(QFile::copy(original, source));
        controls().listView1->rows().append(source);
    }

    void run(int mode, const QString& x)
    {
        // Mode 0 with X=3 gives "Opening words of" in the first test, and mode 1 with X=2 gives
        // "Quarterly report" in the second.
        controls().combo1->setCurrentIndex(mode);
        dialogs.inputs = { x };
        QTest::mouseClick(controls().pushButton2, Qt::LeftButton);
    }

    std::unique_ptr<WordAutomation> native = CreateWordAutomation();
    const QString original = FixturePath(QStringLiteral("ooxml/libreoffice-headers-breaks.docx"));
    QString source;
};

TEST_F(NativeRunTest, ABodyRenameLandsInTheDestinationFolder)
{
    run(0, QStringLiteral("3"));
    EXPECT_TRUE(errorBoxes().isEmpty()) << errorBoxes().join(u'\n').toStdString();
    EXPECT_EQ(filesIn(destination), QStringList({ "Opening words of.docx" }));
    EXPECT_EQ(Bytes(destination + QStringLiteral("/Opening words of.docx")), Bytes(original));
    EXPECT_EQ(Bytes(source), Bytes(original));
    // The run must leave nothing of its own in the temporary folder.
    EXPECT_TRUE(temporaryFolder.entries().isEmpty());
}

TEST_F(NativeRunTest, AHeaderRenameLandsBesideTheOriginal)
{
    // With option2 checked the copy goes next to the source, so docs/ holds both files and the
    // destination folder stays empty.
    controls().option2->setChecked(true);
    run(1, QStringLiteral("2"));
    EXPECT_TRUE(errorBoxes().isEmpty()) << errorBoxes().join(u'\n').toStdString();
    EXPECT_EQ(filesIn(dir.filePath(QStringLiteral("docs"))),
        QStringList({ "Quarterly report.docx", "report.docx" }));
    EXPECT_TRUE(filesIn(destination).isEmpty());
    EXPECT_EQ(Bytes(source), Bytes(original));
}

} // namespace
} // namespace inkwright::test
