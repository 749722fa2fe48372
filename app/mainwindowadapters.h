#pragma once

#include "app/mainwindowcontrols.h"
#include "app/renamerun.h"
#include "engine/rename/renamechoices.h"
#include "filelist/filelistmodel.h"
#include "startup/pathlist.h"

namespace inkwright {

// The rename choices as the main window's controls hold them at the moment of each read.
class MainWindowChoices : public RenameChoices
{
public:
    explicit MainWindowChoices(const MainWindowControls& controls);

    RenameMode renameMode() const override;
    bool saveToFolder() const override;
    bool saveBesideOriginal() const override;
    QString destinationFolder() const override;

private:
    const MainWindowControls& m_controls;
};

// The file list, progress bar and pointer of the main window, as the rename run uses them.
class MainWindowRunWindow : public RunWindow
{
public:
    MainWindowRunWindow(const MainWindowControls& controls, PointerSetting& pointer);

    int rowCount() const override;
    QString rowText(int position) const override;
    void setProgressValue(int value) override;
    void setProgressText(const QString& text) override;
    void setPointer(MousePointer pointer) override;
    void showWorkingRow(int position) override;
    void showOutcome(int position, const std::optional<RenameOutcome>& outcome) override;

private:
    const MainWindowControls& m_controls;
    PointerSetting& m_pointer;
};

// What a row shows of its document's outcome: an icon, and the new name or the reason under
// its path in the tooltip.
RowOutcome RowOutcomeOf(const std::optional<RenameOutcome>& outcome);

// The file list's rows, as loading the samples sees them.
class MainWindowSampleList : public PathList
{
public:
    explicit MainWindowSampleList(const MainWindowControls& controls);

    bool hasItem(const QString& path) const override;
    void append(const QString& path) override;

private:
    const MainWindowControls& m_controls;
};

} // namespace inkwright
