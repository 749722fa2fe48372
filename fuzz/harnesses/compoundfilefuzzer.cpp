// The compound-file layer: opening the container, finding the streams a Word document has and
// reading each at its start, its middle, its end and past its end.

#include "engine/native/wordbinary/compoundfile.h"
#include "fuzz/support/memoryfile.h"
#include "runtime/runtimeerror.h"

#include <algorithm>

namespace {

constexpr quint64 MaxRead = 64 * 1024;

void readAround(const inkwright::wordbinary::CompoundStream& stream)
{
    const quint64 size = stream.size();
    const quint64 offsets[] = { 0, size / 2, size > 0 ? size - 1 : 0, size };
    for (const quint64 offset : offsets) {
        try {
            stream.read(offset, std::min(MaxRead, size - offset));
            stream.read(offset, MaxRead);
        } catch (const inkwright::DocumentError&) { }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static inkwright::fuzz::MemoryFile file;
    try {
        const inkwright::wordbinary::CompoundFile compound(file.write(data, size));
        for (const char* name : { "WordDocument", "1Table", "0Table", "Data", "Root Entry" }) {
            if (const auto stream = compound.stream(QString::fromLatin1(name))) {
                readAround(*stream);
            }
        }
    } catch (const inkwright::DocumentError&) { }
    return 0;
}
