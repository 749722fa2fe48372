// Every reading of the rename modes on an OpenDocument text, packaged or flat.

#include "engine/native/odf/odfreader.h"
#include "fuzz/support/memoryfile.h"
#include "tests/support/modereading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static inkwright::fuzz::MemoryFile file;
    const QString path = file.write(data, size);
    inkwright::test::ReadInEveryMode(inkwright::odf::OpenDocument, path);
    inkwright::test::ReadInEveryMode(inkwright::odf::OpenFlatDocument, path);
    return 0;
}
