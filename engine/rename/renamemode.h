#pragma once

#include "engine/word/wordautomation.h"
#include "runtime/procedures.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <variant>

namespace inkwright {

// Where the words of a new name come from. The values are the entries' positions in the
// window's mode list and the numbers stored in the settings and given on the command line.
enum class RenameMode {
    None = -1, // nothing selected: no text is read
    Body = 0,
    Header,
    Footer,
    PageTwo,
    LastPage,
    PageY,
};

// A mode that takes its words from a story of the first section (its header or footer).
struct StoryWords
{
    QString (*text)(WordDocument& document);
    Steps::RenameOneFile::StoryReading steps;
};

// A mode that takes its words from the main text, from the start of a page to the end.
struct PageWords
{
    // The page the words start on; `pageY` is the page the user asked for.
    int (*firstPage)(WordDocument& document, int pageY);
    Steps::RenameOneFile::PageReading steps;
};

// One rename mode: everything the engine, the front ends and the tests know of it.
struct RenameModeRow
{
    RenameMode mode;
    // The name the command line accepts beside the number.
    QStringView name;
    // Where the words are read, in the command line's help.
    QStringView help;
    std::variant<StoryWords, PageWords> words;
    // The window's start-up step that adds the mode's entry to its list.
    Statement listEntry;
};

namespace ModeWords {
inline QString header(WordDocument& document)
{
    return document.firstSectionHeaderText();
}
inline QString footer(WordDocument& document)
{
    return document.firstSectionFooterText();
}
inline int firstPage(WordDocument&, int)
{
    return 1;
}
inline int secondPage(WordDocument&, int)
{
    return 2;
}
inline int lastPage(WordDocument& document, int)
{
    return document.pageCount();
}
inline int pageY(WordDocument&, int y)
{
    return y;
}
} // namespace ModeWords

// Every mode, in the order of its number. A new mode is one row here and its words' reading.
inline constexpr std::array RenameModes {
    RenameModeRow { RenameMode::Body, u"body", u"the body, from page 1",
        PageWords { ModeWords::firstPage, Steps::RenameOneFile::ReadBody },
        Steps::WindowLoad::AddModeEntry[0] },
    RenameModeRow { RenameMode::Header, u"header", u"the header of the first section",
        StoryWords { ModeWords::header, Steps::RenameOneFile::ReadHeader },
        Steps::WindowLoad::AddModeEntry[1] },
    RenameModeRow { RenameMode::Footer, u"footer", u"the footer of the first section",
        StoryWords { ModeWords::footer, Steps::RenameOneFile::ReadFooter },
        Steps::WindowLoad::AddModeEntry[2] },
    RenameModeRow { RenameMode::PageTwo, u"page2", u"the body, from page 2",
        PageWords { ModeWords::secondPage, Steps::RenameOneFile::ReadPageTwo },
        Steps::WindowLoad::AddModeEntry[3] },
    RenameModeRow { RenameMode::LastPage, u"last", u"the body, from the last page",
        PageWords { ModeWords::lastPage, Steps::RenameOneFile::ReadLastPage },
        Steps::WindowLoad::AddModeEntry[4] },
    RenameModeRow { RenameMode::PageY, u"page", u"the body, from page Y",
        PageWords { ModeWords::pageY, Steps::RenameOneFile::ReadPageY },
        Steps::WindowLoad::AddModeEntry[5] },
};

inline constexpr int RenameModeCount = int(RenameModes.size());

namespace Detail {
constexpr bool RowsInNumberOrder()
{
    for (int index = 0; index < RenameModeCount; ++index) {
        if (RenameModes[index].mode != RenameMode(index)) {
            return false;
        }
    }
    return true;
}
} // namespace Detail
static_assert(Detail::RowsInNumberOrder(), "a mode's row stands at its number");
static_assert(Steps::WindowLoad::AddModeEntry.size() == RenameModes.size(),
    "every mode has its step that adds it to the window's list");

// Calls one of several callables by the alternative a variant holds.
template<typename... Calls> struct Overloaded : Calls...
{
    using Calls::operator()...;
};
// Spelled out for compilers that do not yet deduce an aggregate's arguments.
template<typename... Calls> Overloaded(Calls...) -> Overloaded<Calls...>;

// The row of `mode`, which must not be None.
const RenameModeRow& RowOf(RenameMode mode);

// The mode at `index` of the window's list; None outside the table.
RenameMode RenameModeAt(int index);

// The position of `mode` in the window's list; -1 for None.
inline int IndexOf(RenameMode mode)
{
    return static_cast<int>(mode);
}

// The short name of a mode; empty for None.
QString RenameModeName(RenameMode mode);
// A mode from its number or its short name in any letter case.
std::optional<RenameMode> ParseRenameMode(const QString& text);

} // namespace inkwright
