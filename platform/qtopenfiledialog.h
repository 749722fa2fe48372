#pragma once

#include "platform/openfiledialog.h"

class QFileDialog;

namespace inkwright {

// The platform's own file dialog (not the desktop's native one, whose name filters may match
// letter case exactly).
class QtOpenFileDialog : public OpenFileDialog
{
public:
    OpenFileAnswer chooseFiles(QWidget* owner, const OpenFileRequest& request) override;

    // The program's one dialog of this kind.
    static QtOpenFileDialog& instance();
};

// Sets `dialog` up to choose several existing files under the request's title and filters, in
// its folder, matching names without regard to letter case.
void ConfigureOpenFileDialog(QFileDialog& dialog, const OpenFileRequest& request);

// The answer for the chosen full paths: the one path, or their common folder (without a
// trailing separator, unless it is the root) and each path's rest, separated by character 0.
QString SelectionFileName(const QStringList& paths);

} // namespace inkwright
