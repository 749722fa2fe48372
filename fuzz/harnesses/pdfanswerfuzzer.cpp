// Our side of the PDF helper's protocol: an answer as a crashed, confused or hostile helper
// might send it, decoded and then read in every rename mode.

#include "engine/native/pdf/pdfprotocol.h"
#include "engine/native/pdf/pdfreader.h"
#include "fuzz/support/memoryfile.h"
#include "runtime/runtimeerror.h"
#include "tests/support/modereading.h"

#include <QFile>

namespace {

std::unique_ptr<inkwright::DocumentReader> readAnswer(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw inkwright::DocumentError(
            inkwright::DocumentErrorCode::NotFound, QStringLiteral("The answer is gone."));
    }
    return inkwright::pdf::ReaderOfText(inkwright::pdf::DecodeAnswer(file.readAll()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > inkwright::pdf::MaxAnswerSize) {
        return 0;
    }
    static inkwright::fuzz::MemoryFile file;
    const QString path = file.write(data, size);
    inkwright::test::ReadInEveryMode(readAnswer, path);
    return 0;
}
