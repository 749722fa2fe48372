#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace inkwright {

struct OpenFileRequest
{
    QString title;
    // Name filters as "Label (*.a *.b)".
    QStringList filters;
    // The position in `filters` of the one selected when the dialog opens.
    int selectedFilter = 0;
    // The folder the dialog opens in.
    QString folder;
};

// What the file-open dialog returned.
struct OpenFileAnswer
{
    // Empty when the user cancelled; one chosen file's full path; for several files their
    // folder followed by each name, all separated by the character 0.
    QString fileName;
    // The platform could not hand over a selection that large; fileName is then empty.
    bool tooManyFiles = false;
};

// The desktop's file-open dialog with multiple selection.
class OpenFileDialog
{
public:
    virtual ~OpenFileDialog() = default;

    // Lets the user choose existing files in a dialog modal to `owner`.
    virtual OpenFileAnswer chooseFiles(QWidget* owner, const OpenFileRequest& request) = 0;
};

} // namespace inkwright
