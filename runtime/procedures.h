#pragma once

#include "runtime/procedure.h"

#include <array>

// Every procedure whose failures reach the user as error reports, with the numbers of its
// statements. Statements are numbered 100, 102, 104, ... in steps of 2; a number that two steps
// share, or that a step leaves out, is kept as users have always seen it.
namespace inkwright::Steps {

inline constexpr QStringView MainProject = u"Quillmere2021/08/31";
inline constexpr QStringView FolderWalkProject = u"Marrowgate2021/08/31";

// The rename of one document.
namespace RenameOneFile {
inline constexpr Procedure Procedure { MainProject, u"Word1", u"RenameFile" };
inline constexpr Statement TakeExtension { 100 };
inline constexpr Statement CreateScratchCopy { 114 };
inline constexpr Statement FillScratchCopy { 116 };
inline constexpr Statement StartWordProcessor { 118 };
inline constexpr Statement OpenDocument { 120 };
inline constexpr Statement TurnAlertsOff { 122 };
inline constexpr Statement ReadRenameMode { 124 };

// The steps that read the text of a mode that starts on a page of the body.
struct PageReading
{
    Statement goToPage;
    Statement extendToEnd;
    Statement takeText;
    Statement readText;
    Statement takeWords;
};
// The steps that read the text of the header or footer.
struct StoryReading
{
    Statement takeText;
    Statement readText;
    Statement takeWords;
};
inline constexpr PageReading ReadBody { Statement(126), Statement(128), Statement(130),
    Statement(132), Statement(134) };
inline constexpr StoryReading ReadHeader { Statement(150), Statement(152), Statement(154) };
inline constexpr StoryReading ReadFooter { Statement(170), Statement(172), Statement(174) };
inline constexpr PageReading ReadPageTwo { Statement(190), Statement(192), Statement(194),
    Statement(196), Statement(198) };
inline constexpr PageReading ReadLastPage { Statement(214), Statement(216), Statement(218),
    Statement(220), Statement(222) };
inline constexpr PageReading ReadPageY { Statement(238), Statement(240), Statement(242),
    Statement(244), Statement(246) };

inline constexpr Statement QuitWordProcessor { 260 };
inline constexpr Statement CleanName { 262 };
inline constexpr Statement FirstTarget { 290 };
inline constexpr Statement FindFreeName { 300 };
inline constexpr Statement Publish { 316 };
inline constexpr Statement RemoveScratchCopy { 318 };
} // namespace RenameOneFile

// The window's start-up.
namespace WindowLoad {
inline constexpr Procedure Procedure { MainProject, u"Form1", u"Form_Load" };
inline constexpr Statement ApplySkin { 100 };
inline constexpr Statement FindHandPointer { 102 };
inline constexpr Statement LoadHandPointer { 104 };
inline constexpr Statement OpenVendorPage { 106 };
inline constexpr Statement RecordSamples { 106 };
inline constexpr Statement RecordSamplesAgain { 124 };
inline constexpr Statement SetTitleAndIcon { 126 };
inline constexpr Statement SetColumnTitle { 128 };
inline constexpr Statement SetColumnWidth { 130 };
inline constexpr std::array<Statement, 6> AddModeEntry { Statement(132), Statement(134),
    Statement(136), Statement(138), Statement(140), Statement(142) };
inline constexpr Statement RestoreRenameMode { 144 };
inline constexpr Statement RestoreDestinationFolder { 146 };
inline constexpr Statement RestoreSaveToFolder { 148 };
inline constexpr Statement RestoreSaveBesideOriginal { 150 };
inline constexpr Statement EnableDestinationFrame { 154 };
inline constexpr Statement DisableDestinationFrame { 156 };
inline constexpr Statement CheckWordProcessorInstalled { 158 };
} // namespace WindowLoad

// Start Renaming: the checks, the questions, and the run over the list.
namespace StartRenaming {
inline constexpr Procedure Procedure { MainProject, u"Form1", u"PushButton2_Click" };
inline constexpr Statement CountRowsToCheck { 104 };
inline constexpr Statement CheckDestinationFolder { 106 };
inline constexpr Statement CheckWordProcessorOpen { 110 };

// Asking for a number until the answer is numeric.
struct Question
{
    Statement ask;
    Statement checkNumeric;
    Statement mustBeNumeric;
};
inline constexpr Question AskWordCount { Statement(112), Statement(114), Statement(116) };
inline constexpr Statement ReadRenameMode { 120 };
inline constexpr Question AskPageNumber { Statement(122), Statement(124), Statement(126) };

inline constexpr Statement CountRows { 130 };
inline constexpr Statement ReadRow { 132 };
inline constexpr Statement ShowProgress { 134 };
inline constexpr Statement ShowFileName { 136 };
inline constexpr Statement ProcessEvents { 138 };
inline constexpr Statement ShowBusy { 140 };
inline constexpr Statement RenameWithoutPage { 144 };
inline constexpr Statement RenameWithPage { 146 };
inline constexpr Statement StayBusy { 148 };
inline constexpr Statement ShowNotBusy { 152 };
inline constexpr Statement ResetProgress { 154 };
inline constexpr Statement ResetProgressText { 156 };
inline constexpr Statement SayDone { 158 };
inline constexpr Statement SayFolderMissing { 160 };
inline constexpr Statement SayNoFiles { 162 };
} // namespace StartRenaming

// Add Word File(s).
namespace AddFiles {
inline constexpr Procedure Procedure { MainProject, u"Form1", u"PushButton1_Click" };
inline constexpr Statement ChooseFiles { 100 };
inline constexpr Statement AppendSelection { 102 };
} // namespace AddFiles

// Clear List.
namespace ClearList {
inline constexpr Procedure Procedure { MainProject, u"Form1", u"PushButton3_Click" };
inline constexpr Statement Clear { 100 };
} // namespace ClearList

// The "..." button that picks the destination folder.
namespace BrowseDestination {
inline constexpr Procedure Procedure { MainProject, u"Form1", u"PushButton4_Click" };
inline constexpr Statement PickFolder { 100 };
inline constexpr Statement StoreFolder { 104 };
inline constexpr Statement ShowFolderWithSeparator { 106 };
inline constexpr Statement ShowFolder { 108 };
} // namespace BrowseDestination

// Add All Word File(s) In Folder.
namespace AddAll {
inline constexpr Procedure Procedure { MainProject, u"Form1", u"PushButton5_Click" };
inline constexpr Statement AskExtension { 100 };
inline constexpr Statement StoreExtension { 102 };
inline constexpr Statement PickFolder { 104 };
inline constexpr Statement StoreFolder { 106 };
inline constexpr Statement ShowBusy { 108 };
inline constexpr Statement CollectSubFolders { 110 };
inline constexpr Statement AppendFiles { 112 };
inline constexpr Statement ShowNotBusy { 114 };
} // namespace AddAll

// Load Samples.
namespace LoadSamples {
inline constexpr Procedure Procedure { MainProject, u"Form1", u"PushButton6_Click" };
inline constexpr Statement Load { 100 };
} // namespace LoadSamples

// Help.
namespace ShowHelp {
inline constexpr Procedure Procedure { MainProject, u"Form1", u"PushButton7_Click" };
inline constexpr Statement Show { 100 };
} // namespace ShowHelp

// Files and folders dropped on the list.
namespace DropOnList {
inline constexpr Procedure Procedure { MainProject, u"Form1", u"ListView1_OLEDragDrop" };
inline constexpr Statement CheckFolder { 100 };
inline constexpr Statement AppendFile { 102 };
inline constexpr Statement CollectSubFolders { 104 };
inline constexpr Statement AppendFiles { 106 };
} // namespace DropOnList

// The window's choices, stored as they change. These handlers have no numbered statements of
// their own; a store that fails is reported under the handler's name and the first number.
namespace StoreChoice {
inline constexpr Procedure RenameModeChanged { MainProject, u"Form1", u"Combo1_Click" };
inline constexpr Procedure DestinationFolderChanged { MainProject, u"Form1", u"Text1_Change" };
inline constexpr Procedure DestinationOptionChanged { MainProject, u"Form1", u"Option_Click" };
inline constexpr Statement Store { 100 };
} // namespace StoreChoice

// The walk that collects a folder's sub-folders, breadth first.
namespace CollectSubFolders {
inline constexpr Procedure Procedure { FolderWalkProject, u"AddFolder", u"GetSubDirectories2016" };
inline constexpr Statement ReadFolderStatus { 100 };
inline constexpr Statement ProcessEvents { 102 };
inline constexpr Statement ListFolder { 104 };
inline constexpr Statement ProcessEventsPerEntry { 106 };
inline constexpr Statement AppendSubFolder { 108 };
inline constexpr Statement KeepSubFolder { 110 };
} // namespace CollectSubFolders

} // namespace inkwright::Steps
