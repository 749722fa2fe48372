/*
 * Runs the open-file dialog and turns the chosen paths into one answer string. chooseFiles sets up
 * a QFileDialog through ConfigureOpenFileDialog. When the dialog is accepted, it hands the
 * selected files to SelectionFileName; a cancelled dialog gives an empty answer.
 */
#include "platform/qtopenfiledialog.h"

#include <QDir>
#include <QFileDialog>

#include <algorithm>

namespace inkwright {

namespace {

// The folder part of `path` with its trailing separator; empty when it has none.
QString FolderOf(QStringView path)
{
    // Without a separator, lastIndexOf gives -1, so first(0) yields empty text. Example:
    // "/home/u/a.doc" gives "/home/u/".
    return path.first(path.lastIndexOf(QDir::separator()) + 1).toString();
}

bool IsRootFolder(QStringView folder)
{
    // A folder made only of separators, such as "/", is the root.
    return !folder.isEmpty() && folder.count(QDir::separator()) == folder.size();
}

// The longest folder, ending with a separator, that holds every path.
QString CommonFolder(const QStringList& paths)
{
    QString folder = FolderOf(paths.first());
    const auto outside = [&](const QString& path) { return !path.startsWith(folder); };
    // Each step drops the trailing separator and cuts back to the one before. Example:
    // "/home/u/x/" checked against "/home/u/y.doc" becomes "/home/u/".
    while (!folder.isEmpty() && std::any_of(paths.begin(), paths.end(), outside)) {
        folder = FolderOf(QStringView(folder).chopped(1));
    }
    return folder;
}

} // namespace

OpenFileAnswer QtOpenFileDialog::chooseFiles(QWidget* owner, const OpenFileRequest& request)
{
    QFileDialog dialog(owner);
    ConfigureOpenFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return { SelectionFileName(dialog.selectedFiles()) };
}

QtOpenFileDialog& QtOpenFileDialog::instance()
{
    static QtOpenFileDialog dialog;
    return dialog;
}

void ConfigureOpenFileDialog(QFileDialog& dialog, const OpenFileRequest& request)
{
    dialog.setWindowTitle(request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Clearing CaseSensitive makes the name filters match regardless of letter case.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setNameFilters(request.filters);
    // An index outside the filter list leaves the dialog's own default filter selected.
    if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size()) {
        dialog.selectNameFilter(request.filters.at(request.selectedFilter));
    }
    if (!request.folder.isEmpty()) {
        dialog.setDirectory(request.folder);
    }
}

QString SelectionFileName(const QStringList& paths)
{
    QStringList native;
    for (const QString& path : paths) {
        native << QDir::toNativeSeparators(path);
    }
    // No paths give empty text; one path gives that path with native separators.
    if (native.size() < 2) {
        return native.value(0);
    }
    const QString folder = CommonFolder(native);
    // Example: "/home/u/a.doc" and "/home/u/b.doc" give "/home/u", "a.doc" and "b.doc". Files
    // directly in "/" keep "/" as their first part.
    QStringList parts { IsRootFolder(folder) ? folder : folder.chopped(1) };
    for (const QString& path : std::as_const(native)) {
        parts << path.sliced(folder.size());
    }
    return parts.join(QChar(0));
}

} // namespace inkwright
