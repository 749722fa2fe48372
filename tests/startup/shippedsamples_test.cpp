#include "engine/native/nativewordautomation.h"
#include "engine/word/wordtake.h"
#include "tests/support/modereading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace inkwright {
namespace {

// What a sample's manuscript says the document holds.
struct Manuscript
{
    QString document;
    QString header;
    QString footer;
    QStringList pageOpenings;
};

Manuscript readManuscript(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    Manuscript manuscript;
    const QString stem = QFileInfo(path).completeBaseName();
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u"format: ")) {
            manuscript.document = stem + u'.' + line.mid(8);
        } else if (line.startsWith(u"header: ")) {
            manuscript.header = line.mid(8);
        } else if (line.startsWith(u"footer: ")) {
            manuscript.footer = line.mid(8);
        } else if (line.startsWith(u"# ")) {
            manuscript.pageOpenings << line.mid(2);
        }
    }
    return manuscript;
}

QList<Manuscript> allManuscripts()
{
    const QDir folder(QStringLiteral(INKWRIGHT_SAMPLES_DIR "/manuscripts"));
    QList<Manuscript> manuscripts;
    for (const QString& name : folder.entryList({ QStringLiteral("*.txt") }, QDir::Files)) {
        manuscripts << readManuscript(folder.filePath(name));
    }
    return manuscripts;
}

constexpr int WordsCompared = 5;

std::string firstWords(const QString& text)
{
    return TakeFirstWords(NormaliseSelection(text), WordsCompared).toStdString();
}

void PrintTo(const Manuscript& manuscript, std::ostream* out)
{
    *out << manuscript.document.toStdString();
}

// Each text the manuscript gives holds enough words for a name of WordsCompared words.
void expectOpening(const QString& read, const QString& written)
{
    ASSERT_NE(firstWords(written), std::string()) << written.toStdString();
    EXPECT_EQ(firstWords(read), firstWords(written));
}

class ShippedSampleTest : public testing::TestWithParam<Manuscript>
{
};

// Every mode of a run must find words of the sample's own, so each page opening, the header and
// the footer must read back through our own readers as the manuscript wrote them.
TEST_P(ShippedSampleTest, ReadsBackAsItsManuscriptSaysInEveryMode)
{
    const Manuscript& manuscript = GetParam();
    NativeWordAutomation automation;
    auto application = automation.start();
    WordDocument& document = application->open(
        QStringLiteral(INKWRIGHT_SAMPLES_DIR "/documents/") + manuscript.document);

    expectOpening(test::ReadInMode(document, { RenameMode::Header }), manuscript.header);
    expectOpening(test::ReadInMode(document, { RenameMode::Footer }), manuscript.footer);
    ASSERT_EQ(document.pageCount(), manuscript.pageOpenings.size());
    for (int page = 1; page <= document.pageCount(); ++page) {
        EXPECT_EQ(
            firstWords(test::ReadInMode(document, { RenameMode::PageY, WordsCompared, page })),
            firstWords(manuscript.pageOpenings[page - 1]))
            << "page " << page;
    }
    application->quit();
}

INSTANTIATE_TEST_SUITE_P(Samples, ShippedSampleTest, testing::ValuesIn(allManuscripts()),
    [](const testing::TestParamInfo<Manuscript>& info) {
        return QFileInfo(info.param.document).completeBaseName().replace(u'-', u'_').toStdString();
    });

// A run in any mode gives each sample a name of its own even from one word, so no two openings,
// headers or footers share their first word.
TEST(ShippedSamples, NoTwoTextsShareTheirFirstWord)
{
    QStringList firstOfEach;
    QSet<QString> formats;
    for (const Manuscript& manuscript : allManuscripts()) {
        formats << QFileInfo(manuscript.document).suffix();
        for (const QString& text :
            QStringList { manuscript.header, manuscript.footer } + manuscript.pageOpenings) {
            firstOfEach << text.section(u' ', 0, 0);
        }
    }
    EXPECT_EQ(QSet<QString>(firstOfEach.begin(), firstOfEach.end()).size(), firstOfEach.size());
    EXPECT_EQ(formats,
        (QSet<QString> { QStringLiteral("docx"), QStringLiteral("doc"), QStringLiteral("odt") }));
}

} // namespace
} // namespace inkwright
