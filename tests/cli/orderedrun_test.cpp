/*
 * Drives RenameInListOrder with fake readers, real result writers and a list source that can
 * throw, and checks that outcomes come back in list order and that a run ends cleanly. The fixture
 * writes twenty documents, each read as "Title i". It gives every reading thread its own copy of
 * one FakeWordAutomation and builds four FileResultWriter objects on a pump that does nothing.
 * tools() hands the run raw pointers to these, so the fixture must outlive each run. After a run
 * the tests count the copies in the output folder, see how far the list was taken and check that
 * the scoped temporary folder holds nothing.
 */
#include "cli/orderedrun.h"
#include "engine/rename/fileresultwriter.h"
#include "tests/support/fakewordautomation.h"
#include "tests/support/tempdir.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace inkwright;
using namespace inkwright::test;

namespace {

class NoEvents : public EventPump
{
public:
    // Nothing to pump: the writers are given an event loop that never runs anything.
    void processEvents() override { }
};

// Choices for a body-mode run that copies into one folder and never beside the original.
class ToFolder : public RenameChoices
{
public:
    explicit ToFolder(QString folder)
        : m_folder(std::move(folder))
    { }
    RenameMode renameMode() const override { return RenameMode::Body; }
    bool saveToFolder() const override { return true; }
    bool saveBesideOriginal() const override { return false; }
    QString destinationFolder() const override { return m_folder; }

private:
    QString m_folder;
};

// The files of a list that cannot be read on after `readable` of them.
class Files : public FileSource
{
public:
    Files(QStringList paths, qsizetype readable)
        : m_paths(std::move(paths))
        , m_readable(readable)
    { }

    // The `readable` check comes before the end check, so a list with as many paths as `readable`
    // throws instead of ending. With -1, taken starts at 0 and only counts up, so it never
    // matches, and the list just ends after its last path.
    std::optional<ListedFile> next() override
    {
        if (taken == m_readable) {
            throw RunTimeError(QStringLiteral("the list broke"));
        }
        if (taken == m_paths.size()) {
            return std::nullopt;
        }
        return ListedFile { m_paths[taken++], QString() };
    }

    // Public, so a test can see how many paths the run took from the list.
    qsizetype taken = 0;

private:
    QStringList m_paths;
    qsizetype m_readable;
};

// A run with `readers` reading threads and four writers over twenty documents.
class OrderedRunTest : public testing::TestWithParam<std::size_t>
{
protected:
    OrderedRunTest()
    {
        FakeWordAutomation word;
        for (int i = 0; i < 20; ++i) {
            const QString path
                = dir.write(u"in/%1.docx"_qs.arg(i), "bytes " + QByteArray::number(i));
            // Each document's text is "Title i" followed by a carriage return, so a run asking for
            // two words names in/3.docx "Title 3".
            word.documents.insert(path, FakeDocument { { u"Title %1\r"_qs.arg(i) } });
            paths << path;
        }
        for (std::size_t i = 0; i < GetParam(); ++i) {
            // Every reading thread gets its own copy of the fake, each holding all twenty
            // documents.
            words.push_back(std::make_unique<FakeWordAutomation>(word));
        }
        for (int i = 0; i < 4; ++i) {
            writers.push_back(std::make_unique<FileResultWriter>(pump));
        }
    }

    OrderedRunTools tools()
    {
        OrderedRunTools tools { choices, errors, {}, {} };
        for (const auto& word : words) {
            tools.words.push_back(word.get());
        }
        for (const auto& writer : writers) {
            tools.writers.push_back(writer.get());
        }
        return tools;
    }

    QStringList copies() const { return QDir(out).entryList(QDir::Files); }

    TempDir dir;
    ScopedTempFolder temp;
    QStringList paths;
    QString out = dir.mkdir(u"out"_qs);
    ToFolder choices { out };
    IgnoringErrorReporter errors;
    NoEvents pump;
    std::vector<std::unique_ptr<FakeWordAutomation>> words;
    std::vector<std::unique_ptr<FileResultWriter>> writers;
};

TEST_P(OrderedRunTest, StopsAfterTheOutcomeThatSaysSoAndDropsWhatWasReadAhead)
{
    Files files(paths, -1);
    QStringList seen;
    // The callback returns false on its fifth outcome, which is what stops the run there.
    RenameInListOrder(files, 2, 0, tools(), [&](const RenameOutcome& outcome) {
        seen << QDir(out).relativeFilePath(outcome.target);
        return seen.size() < 5;
    });
    EXPECT_EQ(seen,
        QStringList({ u"Title 0.docx"_qs, u"Title 1.docx"_qs, u"Title 2.docx"_qs,
            u"Title 3.docx"_qs, u"Title 4.docx"_qs }));
    EXPECT_EQ(copies().size(), 5);
    // Read no further ahead than the writers hold.
    EXPECT_LE(files.taken, 5 + 4);
    // Documents that were read ahead and then dropped must leave nothing behind in the temporary
    // folder.
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(u' ').toStdString();
}

TEST_P(OrderedRunTest, ListThatBreaksEndsTheRunAfterTheFilesBeforeIt)
{
    // The list throws on its eighth request, after handing out seven paths.
    Files files(paths, 7);
    qsizetype seen = 0;
    EXPECT_THROW(RenameInListOrder(files, 2, 0, tools(),
                     [&](const RenameOutcome& outcome) {
                         // Counts only the outcomes that made a copy. All seven files before the
                         // break must be copied before the error leaves the run.
                         seen += outcome.hasCopy();
                         return true;
                     }),
        RunTimeError);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(copies().size(), 7);
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Readers, OrderedRunTest, testing::Values(1, 3),
    [](const testing::TestParamInfo<std::size_t>& info) {
        // Names the cases by their number of readers rather than by their index.
        return info.param == 1 ? "OneAfterTheOther" : "ThreeThreads";
    });

} // namespace
