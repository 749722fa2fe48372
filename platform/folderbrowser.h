#pragma once

#include <QString>

class QWidget;

namespace inkwright {

// The desktop's folder-browse dialog.
class FolderBrowser
{
public:
    virtual ~FolderBrowser() = default;

    // Lets the user choose a folder in a dialog modal to `owner`, opening at `initialFolder` when
    // that folder exists. The chosen folder's path without a trailing separator (a root keeps
    // its one); empty text when the user cancelled.
    virtual QString pickFolder(QWidget* owner, const QString& title, const QString& initialFolder)
        = 0;
};

// The folder browser of the platform's file dialog.
class QtFolderBrowser : public FolderBrowser
{
public:
    QString pickFolder(QWidget* owner, const QString& title, const QString& initialFolder) override;
};

// A chosen folder as PickFolder returns it: native separators, no trailing separator except
// for a root ("/", "C:\").
QString ChosenFolderPath(const QString& folder);

} // namespace inkwright
