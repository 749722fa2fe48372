// Cost of reading WordprocessingML: the first words of a 2,000-page document must cost at most
// twice those of a one-page one (mode 0 never looks for pages), while the page modes read the
// whole body once to count its pages.
#include "engine/native/common/pagination.h"
#include "engine/native/nativeformats.h"
#include "tests/engine/native/ooxml/docxbuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace inkwright::test {
namespace {

constexpr int ParagraphsPerPage = 12;

// A page as the word processor saves it: its first paragraph records the rendered break.
QString Page(int number)
{
    QString page;
    for (int i = 0; i < ParagraphsPerPage; ++i) {
        page += QStringLiteral("<w:p><w:pPr><w:pStyle w:val='Body'/></w:pPr><w:r>%3<w:t>Page %1 "
                               "paragraph %2 holds a sentence of ordinary words, long enough to "
                               "fill three lines of a printed page with text that</w:t></w:r>"
                               "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space='preserve'> nobody "
                               "reads.</w:t></w:r></w:p>")
                    .arg(number)
                    .arg(i)
                    .arg(i == 0 && number > 1 ? QStringLiteral("<w:lastRenderedPageBreak/>")
                                              : QString());
    }
    return page;
}

QString Document(int pages)
{
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pages-%1.docx").arg(pages));
    if (!QFile::exists(path)) {
        QString body;
        for (int page = 1; page <= pages; ++page) {
            body += Page(page);
        }
        DocxBuilder(body + QStringLiteral("<w:sectPr/>"))
            .storedPages(QString::number(pages))
            .writeTo(path);
    }
    return path;
}

template<typename Read> void Measure(benchmark::State& state, Read read)
{
    const QString path = Document(int(state.range(0)));
    for (auto _ : state) {
        const auto reader = OpenNativeDocument(path);
        benchmark::DoNotOptimize(read(*reader));
    }
}

void BM_FirstFiveWords(benchmark::State& state)
{
    Measure(state, [](DocumentReader& reader) { return TextFromPage(reader, 1, 5); });
}
BENCHMARK(BM_FirstFiveWords)->ArgName("pages")->Arg(1)->Arg(2000)->Unit(benchmark::kMillisecond);

// What the automatic choice asks before a page mode: the stored count and the own one.
void BM_PageCountsAgree(benchmark::State& state)
{
    Measure(state,
        [](DocumentReader& reader) { return reader.storedPageCount() == CountPages(reader); });
}
BENCHMARK(BM_PageCountsAgree)->ArgName("pages")->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_LastPageFiveWords(benchmark::State& state)
{
    Measure(
        state, [](DocumentReader& reader) { return TextFromPage(reader, CountPages(reader), 5); });
}
BENCHMARK(BM_LastPageFiveWords)->ArgName("pages")->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace inkwright::test

BENCHMARK_MAIN();
