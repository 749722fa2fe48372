// Every reading of the rename modes on a WordprocessingML package.

#include "engine/native/ooxml/ooxmlreader.h"
#include "fuzz/support/memoryfile.h"
#include "tests/support/modereading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static inkwright::fuzz::MemoryFile file;
    inkwright::test::ReadInEveryMode(inkwright::ooxml::OpenDocument, file.write(data, size));
    return 0;
}
