// The ZIP layer: opening a container, looking entries up and reading every entry, whole and as
// a stream, under a cap. libzip itself only lists the names to look up.

#include "engine/native/common/ziparchive.h"
#include "fuzz/support/memoryfile.h"
#include "runtime/runtimeerror.h"

#include <QFile>
#include <QStringList>

#include <zip.h>

namespace {

// Limit passed to readAll (1 MiB); openEntry gets half of it.
constexpr qint64 Cap = 1 << 20;
// Upper bound on the names listed per input, so a huge directory cannot make one run unbounded.
constexpr zip_int64_t MaxEntries = 64;

// Lists names with libzip directly, independently of ZipArchive; an archive libzip cannot open
// gives an empty list, and zip_discard closes it without writing anything.
QStringList entryNames(const QString& path)
{
    QStringList names;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!archive) {
        return names;
    }
    const zip_int64_t count = std::min(zip_get_num_entries(archive, 0), MaxEntries);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)) {
            names << QString::fromUtf8(name);
        }
    }
    zip_discard(archive);
    return names;
}

void readEntry(const inkwright::ZipArchive& zip, const QString& name)
{
    try {
        zip.entrySize(name);
        // The upper-cased name looks up a name that may or may not exist in the archive.
        zip.readAll(name.toUpper(), Cap);
        const auto stream = zip.openEntry(name, Cap / 2);
        char buffer[777];
        // Drains the stream until read returns 0 or less.
        while (stream->read(buffer, sizeof buffer) > 0) { }
    } catch (const inkwright::DocumentError&) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static inkwright::fuzz::MemoryFile file;
    const QString path = file.write(data, size);
    try {
        // Constructing the archive throws DocumentError for input that is not a usable container;
        // the content-types lookup tries a name that may be absent.
        const inkwright::ZipArchive zip(path);
        zip.contains(QStringLiteral("[Content_Types].xml"));
        // Each entry is read under its own try in readEntry, so a bad entry does not stop the rest
        // from being read.
        for (const QString& name : entryNames(path)) {
            readEntry(zip, name);
        }
    } catch (const inkwright::DocumentError&) { }
    return 0;
}
