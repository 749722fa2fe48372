// Every reading of the rename modes on a Word 97-2003 document.

#include "engine/native/wordbinary/wordbinaryreader.h"
#include "fuzz/support/memoryfile.h"
#include "tests/support/modereading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static inkwright::fuzz::MemoryFile file;
    inkwright::test::ReadInEveryMode(inkwright::wordbinary::OpenDocument, file.write(data, size));
    return 0;
}
