// Reads documents through the native word-processor stand-in in the rename modes, the way a
// rename does (start, open, alerts off, the mode's operations, quit), and prints one line per
// document and mode: the time taken and the text read, or the error. Built with the sanitizers,
// it runs a whole folder of real documents through the readers.
//
// Usage: inkwright-read-check [--modes 012345] [--words X] [--page Y] FILE...

#include "engine/native/nativewordautomation.h"
#include "runtime/runtimeerror.h"
#include "tests/support/modereading.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

struct Options
{
    QString modes = QStringLiteral("012345");
    int words = 10;
    int page = 3;
    QStringList files;
};

Options parseOptions(QStringList arguments)
{
    Options options;
    while (arguments.size() >= 2 && arguments.first().startsWith(u"--")) {
        const QString name = arguments.takeFirst();
        const QString value = arguments.takeFirst();
        if (name == u"--modes") {
            options.modes = value;
        } else if (name == u"--words") {
            options.words = value.toInt();
        } else if (name == u"--page") {
            options.page = value.toInt();
        }
    }
    options.files = arguments;
    return options;
}

// The digits of --modes are the rename modes' numbers; any other character reads page Y.
inkwright::RenameMode modeOf(QChar mode)
{
    return inkwright::ParseRenameMode(QString(mode)).value_or(inkwright::RenameMode::PageY);
}

QString readFile(const QString& path, QChar mode, const Options& options)
{
    inkwright::NativeWordAutomation word;
    const auto application = word.start();
    try {
        inkwright::WordDocument& document = application->open(path);
        application->setAlertsOff();
        const QString text
            = inkwright::test::ReadInMode(document, { modeOf(mode), options.words, options.page });
        application->quit();
        return QStringLiteral("ok %1 chars: %2").arg(text.size()).arg(text.left(60).simplified());
    } catch (const inkwright::DocumentError& error) {
        application->quit();
        return QStringLiteral("DocumentError %1: %2")
            .arg(int(error.code()))
            .arg(error.description());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const Options options = parseOptions(app.arguments().mid(1));
    QTextStream out(stdout);
    for (const QString& path : options.files) {
        for (const QChar mode : options.modes) {
            QElapsedTimer timer;
            timer.start();
            const QString result = readFile(path, mode, options);
            out << path << "\tmode " << mode << '\t' << timer.elapsed() << " ms\t" << result
                << Qt::endl;
        }
    }
    return 0;
}
