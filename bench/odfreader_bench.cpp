// Cost of reading OpenDocument text: the first words of a long document must cost about as much
// as those of a short one, and neither a long document nor a flat one full of pictures may need
// much memory. Each benchmark reports the peak resident memory of its reads (peak_MB).
#include "engine/native/common/pagination.h"
#include "engine/native/nativeformats.h"
#include "tests/engine/native/odf/odfbuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>

namespace inkwright::test {
namespace {

constexpr int ParagraphsPerPage = 12;
constexpr qint64 PictureBytes = 50 << 20;

QString Page(int number)
{
    QString page;
    for (int i = 0; i < ParagraphsPerPage; ++i) {
        page += QStringLiteral("<text:p text:style-name=\"Body\">Page %1 paragraph %2 holds a "
                               "sentence of ordinary words, long enough to fill three lines of "
                               "a printed page with text that <text:span>nobody</text:span> reads."
                               "</text:p>")
                    .arg(number)
                    .arg(i);
    }
    return page + QStringLiteral("<text:soft-page-break/>");
}

const QTemporaryDir& Folder()
{
    static const QTemporaryDir dir;
    return dir;
}

QString PackagedDocument(int pages)
{
    const QString path = Folder().filePath(QStringLiteral("pages-%1.odt").arg(pages));
    if (!QFile::exists(path)) {
        OdfParts parts;
        for (int page = 1; page <= pages; ++page) {
            parts.body += Page(page);
        }
        WriteZip(path, OdtEntries(parts));
    }
    return path;
}

// The picture's base64 is written in pieces, so making the file costs no memory either.
QString FlatDocumentWithPictures()
{
    const QString path = Folder().filePath(QStringLiteral("pictures.fodt"));
    if (QFile::exists(path)) {
        return path;
    }
    const QString marker = QStringLiteral("PICTURE");
    OdfParts parts;
    parts.body = QStringLiteral("<text:p><draw:frame><draw:image><office:binary-data>%1"
                                "</office:binary-data></draw:image></draw:frame></text:p>")
                     .arg(marker)
        + Page(1) + Page(2);
    const QByteArray xml = FlatXml(parts);
    const qsizetype at = xml.indexOf(marker.toUtf8());
    std::ofstream out(QFile::encodeName(path).constData(), std::ios::binary);
    out.write(xml.constData(), at);
    const std::string line = QByteArray(76, 'Q').append('\n').toStdString();
    for (qint64 written = 0; written < PictureBytes; written += qint64(line.size())) {
        out << line;
    }
    out.write(xml.constData() + at + marker.size(), xml.size() - at - marker.size());
    return path;
}

// Peak resident memory since the last reset, as the kernel counts it.
long PeakKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

template<typename Read> void Measure(benchmark::State& state, const QString& path, Read read)
{
    ResetPeak();
    for (auto _ : state) {
        const auto reader = OpenNativeDocument(path);
        benchmark::DoNotOptimize(read(*reader));
    }
    state.counters["peak_MB"] = double(PeakKilobytes()) / 1024;
}

void BM_FirstFiveWords(benchmark::State& state)
{
    const QString path = PackagedDocument(int(state.range(0)));
    Measure(state, path, [](DocumentReader& reader) { return TextFromPage(reader, 1, 5); });
}
BENCHMARK(BM_FirstFiveWords)->ArgName("pages")->Arg(1)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_LastPageFiveWords(benchmark::State& state)
{
    const QString path = PackagedDocument(int(state.range(0)));
    Measure(state, path,
        [](DocumentReader& reader) { return TextFromPage(reader, CountPages(reader), 5); });
}
BENCHMARK(BM_LastPageFiveWords)->ArgName("pages")->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_FlatWithPicturesSecondPage(benchmark::State& state)
{
    const QString path = FlatDocumentWithPictures();
    Measure(state, path, [](DocumentReader& reader) { return TextFromPage(reader, 2, 5); });
}
BENCHMARK(BM_FlatWithPicturesSecondPage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace inkwright::test

BENCHMARK_MAIN();
