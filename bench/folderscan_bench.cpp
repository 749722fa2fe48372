// Add All's search over a folder tree, timed inside the process: the breadth-first walk and the
// file listing with the appends to a shown file list, the event pump running as in the window.
// Prints one line of key=value pairs. Usage: folderscan_bench TREE [EXTENSION]

#include "filelist/filelistview.h"
#include "filelist/folderfiles.h"
#include "filelist/folderwalk.h"
#include "platform/mousepointer.h"
#include "platform/posixfolderreader.h"
#include "platform/qteventpump.h"
#include "runtime/codepage.h"
#include "runtime/errorreport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

using namespace inkwright;

class NoPointer : public PointerSetting
{
public:
    MousePointer pointer() const override { return MousePointer::Default; }
    void setPointer(MousePointer) override { }
};

class CountingErrors : public ErrorReporter
{
public:
    int count = 0;
    void report(const ErrorReport&) override { ++count; }
};

// The window's event pump, also noting the longest stretch between two passes.
class TimedPump : public EventPump
{
public:
    void processEvents() override
    {
        longest = std::max(longest, sinceLast.restart());
        ++passes;
        pump.processEvents();
    }

    QtEventPump pump;
    QElapsedTimer sinceLast;
    qint64 longest = 0;
    int passes = 0;
};

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        QTextStream(stderr) << "usage: folderscan_bench TREE [EXTENSION]\n";
        return 2;
    }
    const QString extension = arguments.value(2, QStringLiteral("*"));

    NoPointer pointer;
    FileListView view(pointer, {});
    view.resize(520, 169);
    view.show();
    PaintCounter paints;
    view.viewport()->installEventFilter(&paints);
    // Something on the screen asks for a repaint every 20 ms, as a moving window would.
    QTimer damage;
    QObject::connect(&damage, &QTimer::timeout, &view, [&] { view.viewport()->update(); });
    damage.start(20);
    QApplication::processEvents();

    PosixFolderReader reader;
    TimedPump pump;
    CountingErrors errors;
    FolderWalk walk(reader, pump, errors, CodePage::system());
    FolderFiles files(reader);

    paints.paints = 0;
    QElapsedTimer clock;
    clock.start();
    pump.sinceLast.start();
    QStringList folders { arguments.at(1) + u'/' };
    walk.collectSubFolders(folders);
    const qint64 walked = clock.elapsed();
    const int paintsDuringWalk = paints.paints;
    files.appendFiles(folders, QStringLiteral("*.") + extension, view.rows());
    const qint64 total = clock.elapsed();

    QTextStream(stdout) << "seconds=" << total / 1000.0 << " walk_seconds=" << walked / 1000.0
                        << " folders=" << folders.size() << " files=" << view.rows().count()
                        << " pump_passes=" << pump.passes
                        << " paints_during_walk=" << paintsDuringWalk
                        << " longest_ms_without_events=" << pump.longest
                        << " listing_ms_without_events=" << total - walked
                        << " errors=" << errors.count << '\n';
    return 0;
}
