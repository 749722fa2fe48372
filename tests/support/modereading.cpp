#include "tests/support/modereading.h"

#include "engine/native/common/readerdocument.h"
#include "runtime/runtimeerror.h"

#include <climits>

namespace inkwright::test {

namespace {

int pageOfMode(WordDocument& document, const ModeReading& reading)
{
    switch (reading.mode) {
    case RenameMode::PageTwo:
        return 2;
    case RenameMode::LastPage:
        return document.pageCount();
    case RenameMode::PageY:
        return reading.pageY;
    default:
        return 1;
    }
}

// Each mode as a run makes it, and beside them the extremes of X and Y.
const ModeReading EveryModeReadings[] = {
    { RenameMode::Body, 5 },
    { RenameMode::PageTwo, 5 },
    { RenameMode::LastPage, 5 },
    { RenameMode::PageY, 3, INT_MAX },
    { RenameMode::PageY, 1, INT_MIN },
    { RenameMode::Body, INT_MAX },
    { RenameMode::PageY, 0, 3 },
    { RenameMode::Header, 5 },
    { RenameMode::Footer, 5 },
};

} // namespace

QString ReadInMode(WordDocument& document, const ModeReading& reading)
{
    switch (reading.mode) {
    case RenameMode::None:
        return {};
    case RenameMode::Header:
        return document.firstSectionHeaderText();
    case RenameMode::Footer:
        return document.firstSectionFooterText();
    default:
        document.goToPage(pageOfMode(document, reading));
        document.extendToEnd();
        return document.selectionText(reading.wordsWanted);
    }
}

QString ReadInMode(DocumentReader& reader, const ModeReading& reading)
{
    ReaderDocument document(reader);
    return ReadInMode(document, reading);
}

void ReadInEveryMode(const DocumentOpener& open, const QString& path)
{
    std::unique_ptr<DocumentReader> reader;
    try {
        reader = open(path);
    } catch (const DocumentError&) {
        return;
    }
    for (const ModeReading& reading : EveryModeReadings) {
        try {
            ReadInMode(*reader, reading);
        } catch (const DocumentError&) { }
    }
}

} // namespace inkwright::test
