/*
 * Reads a document the way each rename mode does. ReadInMode looks up the mode's row and visits
 * its words: either a whole story's text or a selection from a page to the end of the main text.
 * The DocumentReader overload wraps the reader in a ReaderDocument first. ReadInEveryMode runs a
 * fixed list of readings on one opened reader and drops each DocumentError.
 */
#include "tests/support/modereading.h"

#include "engine/native/common/readerdocument.h"
#include "runtime/runtimeerror.h"

#include <climits>

namespace inkwright::test {

namespace {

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
    // None returns an empty string without touching the document.
    if (reading.mode == RenameMode::None) {
        return {};
    }
    return std::visit(Overloaded {
                          [&](const StoryWords& words) { return words.text(document); },
                          [&](const PageWords& words) {
                              // firstPage turns the row and pageY into the starting page, e.g.
                              // {PageY, 3, INT_MAX} asks for page INT_MAX and then for 3 words of
                              // the selection.
                              document.goToPage(words.firstPage(document, reading.pageY));
                              document.extendToEnd();
                              return document.selectionText(reading.wordsWanted);
                          },
                      },
        RowOf(reading.mode).words);
}

QString ReadInMode(DocumentReader& reader, const ModeReading& reading)
{
    // The adapter exists only for this call and is built fresh for each reading.
    ReaderDocument document(reader);
    return ReadInMode(document, reading);
}

void ReadInEveryMode(const DocumentOpener& open, const QString& path)
{
    std::unique_ptr<DocumentReader> reader;
    try {
        // A file the opener refuses ends the run quietly, with nothing read.
        reader = open(path);
    } catch (const DocumentError&) {
        return;
    }
    // Each reading uses the same reader; its text is not kept, and any exception other than
    // DocumentError leaves the loop.
    for (const ModeReading& reading : EveryModeReadings) {
        try {
            ReadInMode(*reader, reading);
        } catch (const DocumentError&) { }
    }
}

} // namespace inkwright::test
