// Every reading of the rename modes on a file the sniffing opener takes for plain text.

#include "engine/native/plaintext/plaintextreader.h"
#include "fuzz/support/memoryfile.h"
#include "tests/support/modereading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static inkwright::fuzz::MemoryFile file;
    const QString path = file.write(data, size);
    inkwright::test::ReadInEveryMode(inkwright::plaintext::OpenDocument, path);
    return 0;
}
