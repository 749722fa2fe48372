#pragma once

#include "filelist/filedrop.h"
#include "filelist/folderfiles.h"
#include "filelist/folderwalk.h"

#include <functional>

class QWidget;

namespace inkwright {

class CodePage;
class Dialogs;
class ErrorReporter;
class EventPump;
class FileListView;
class FolderBrowser;
class OpenFileDialog;
class PointerSetting;
class SettingsStore;

// The ways the window fills its file list: Add Word File(s), Add All Word File(s) In Folder,
// and files or folders dropped on the list.
class FileListAdders
{
public:
    struct Services
    {
        Dialogs& dialogs;
        SettingsStore& settings;
        FolderBrowser& folderBrowser;
        ErrorReporter& errors;
        EventPump& pump;
        OpenFileDialog& openFileDialog;
        const FolderReader& folderReader;
        const CodePage& codePage;
        // Told, after each way of adding, how many of its files the list held already.
        std::function<void(int)> sayAlreadyListed = [](int) {};
    };

    // `window` owns the dialogs and shows the hourglass through `pointer`; both and `list` must
    // outlive this object.
    FileListAdders(
        QWidget& window, PointerSetting& pointer, FileListView& list, const Services& services);

    void addFiles();
    void addAll();

private:
    QWidget& m_window;
    PointerSetting& m_pointer;
    FileListView& m_list;
    Services m_services;
    FolderWalk m_walk;
    FolderFiles m_files;
    FileDrop m_drop;
};

} // namespace inkwright
