/*
 * Runs the main window over the program's own document reader instead of the fake, renaming real
 * fixture documents and checking the copies' names and bytes. NativeRunTest rebuilds the window
 * services around that reader before load() and puts one copied docx in the list; run() picks a
 * mode, scripts X and clicks Start. SamplesRunTest copies the shipped sample documents into
 * bin/Samples, loads them with the window's samples button and renames them in each of six modes.
 */
#include "app/windowreader.h"
#include "filelist/filelistview.h"
#include "tests/app/mainwindowfixture.h"
#include "tests/support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace inkwright::test {
namespace {

// Empty bytes when the file cannot be opened, so a missing copy never equals a non-empty original.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's own reader, chosen through the setting as the program chooses it.
std::unique_ptr<WordAutomation> NativeReader()
{
    // A separate store holding only Engine=native, so the factory's choice does not depend on the
    // test's own settings.
    MemorySettingsStore choice;
    choice.values.insert(QStringLiteral("Engine"), QStringLiteral("native"));
    return CreateWordAutomationFromSettings(choice);
}

// The window over the program's own word processor, reading real documents.
class NativeRunTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // Replaces the fixture's services so the window uses *native; the arguments, programFolder
        // from the old services among them, are evaluated before the assignment. This must come
        // before load() so the window is built over them.
        services = std::make_unique<MainWindowServices>(
            MainWindowServices { settings, dialogs, errors, folderBrowser, pump, *native, writer,
                launcher, random, skin, programEnd, services->programFolder });
        settings.values.insert(QStringLiteral("Text1"), destination + u'/');
        ASSERT_TRUE(load());
        source = dir.filePath(QStringLiteral("docs/report.docx"));
        // mkdir returns the created path, so a non-empty result means success.
        ASSERT_TRUE(dir.mkdir(QStringLiteral("docs")).size() > 0);
        // The test works on a copy, so the fixture file is never changed and stays the reference
        // for the byte checks.
        ASSERT_TRUE(QFile::copy(original, source));
        controls().fileList->rows().append(source);
    }

    void run(int mode, const QString& x)
    {
        controls().renameModeList->setCurrentIndex(mode);
        dialogs.inputs = { x };
        QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);
    }

    // Member initializers run at construction, so the reader exists before SetUp dereferences it.
    std::unique_ptr<WordAutomation> native = NativeReader();
    const QString original = FixturePath(QStringLiteral("ooxml/libreoffice-headers-breaks.docx"));
    QString source;
};

TEST_F(NativeRunTest, ABodyRenameLandsInTheDestinationFolder)
{
    run(0, QStringLiteral("3"));
    EXPECT_TRUE(errorBoxes().isEmpty()) << errorBoxes().join(u'\n').toStdString();
    EXPECT_EQ(filesIn(destination), QStringList({ "Opening words of.docx" }));
    // The copy equals the original byte for byte and the source is unchanged: renaming copies the
    // file without rewriting it.
    EXPECT_EQ(Bytes(destination + QStringLiteral("/Opening words of.docx")), Bytes(original));
    EXPECT_EQ(Bytes(source), Bytes(original));
    EXPECT_TRUE(temporaryFolder.entries().isEmpty());
}

TEST_F(NativeRunTest, AHeaderRenameLandsBesideTheOriginal)
{
    controls().saveBesideOriginalOption->setChecked(true);
    run(1, QStringLiteral("2"));
    EXPECT_TRUE(errorBoxes().isEmpty()) << errorBoxes().join(u'\n').toStdString();
    EXPECT_EQ(filesIn(dir.filePath(QStringLiteral("docs"))),
        QStringList({ "Quarterly report.docx", "report.docx" }));
    EXPECT_TRUE(filesIn(destination).isEmpty());
    EXPECT_EQ(Bytes(source), Bytes(original));
}

// The window reads PDF and plain text through the same reader: the last page of each, the PDF's
// running foot left out.
TEST_F(NativeRunTest, PdfAndPlainTextAreNamedByTheirLastPage)
{
    const QString pdf = dir.filePath(QStringLiteral("docs/report.pdf"));
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("pdf/office-report.pdf")), pdf));
    const QString text = dir.filePath(QStringLiteral("docs/notes.txt"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // '\f' splits the text into two pages; with X = 2 the last page gives 'Closing lines'.
    notes.write("First page\n\fClosing lines of the notes\n");
    notes.close();
    controls().fileList->rows().append(pdf);
    controls().fileList->rows().append(text);
    run(4, QStringLiteral("2"));
    EXPECT_TRUE(errorBoxes().isEmpty()) << errorBoxes().join(u'\n').toStdString();
    const QStringList copies = filesIn(destination);
    EXPECT_TRUE(copies.contains(QStringLiteral("Closing page.pdf")))
        << copies.join(u',').toStdString();
    EXPECT_TRUE(copies.contains(QStringLiteral("Closing lines.txt")))
        << copies.join(u',').toStdString();
}

} // namespace
} // namespace inkwright::test

namespace inkwright::test {
namespace {

// The shipped samples, loaded with their button and renamed in every mode through the program's
// own word processor: each gets a name of its own words, never its own base name.
class SamplesRunTest : public MainWindowTest, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        // Relative to the fixture folder.
        const QDir shipped(FixturePath(QStringLiteral("../../Samples/documents")));
        const QString samples = dir.mkdir(QStringLiteral("bin/Samples"));
        for (const QString& name : shipped.entryList({ "*.docx", "*.doc", "*.odt" }, QDir::Files)) {
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), samples + u'/' + name));
            // Base names are kept so every result can be checked against them.
            sampleNames << QFileInfo(name).completeBaseName();
        }
        // The shipped samples must number at least six.
        ASSERT_GE(sampleNames.size(), 6);
        services = std::make_unique<MainWindowServices>(
            MainWindowServices { settings, dialogs, errors, folderBrowser, pump, *native, writer,
                launcher, random, skin, programEnd, services->programFolder });
        settings.values.insert(QStringLiteral("Text1"), destination + u'/');
        ASSERT_TRUE(load());
    }

    std::unique_ptr<WordAutomation> native = NativeReader();
    QStringList sampleNames;
};

TEST_P(SamplesRunTest, EverySampleIsNamedAfterThreeOfItsOwnWords)
{
    dialogs.answers = { MessageAnswer::No };
    QTest::mouseClick(controls().loadSamplesButton, Qt::LeftButton);
    ASSERT_EQ(controls().fileList->rows().count(), sampleNames.size());

    controls().renameModeList->setCurrentIndex(GetParam());
    // X = 3, then Y = 2 for a mode that asks for Y; other modes leave the second input unused.
    dialogs.inputs = { QStringLiteral("3"), QStringLiteral("2") };
    QTest::mouseClick(controls().startRenamingButton, Qt::LeftButton);

    EXPECT_TRUE(errorBoxes().isEmpty()) << errorBoxes().join(u'\n').toStdString();
    const QStringList results = filesIn(destination);
    ASSERT_EQ(results.size(), sampleNames.size());
    for (const QString& result : results) {
        const QString name = QFileInfo(result).completeBaseName();
        EXPECT_FALSE(sampleNames.contains(name)) << result.toStdString();
        // Three words, with empty pieces from doubled spaces not counted.
        EXPECT_EQ(name.split(u' ', Qt::SkipEmptyParts).size(), 3) << result.toStdString();
    }
}

// Range's end is exclusive: modes 0 to 5.
INSTANTIATE_TEST_SUITE_P(EveryMode, SamplesRunTest, testing::Range(0, 6));

} // namespace
} // namespace inkwright::test
