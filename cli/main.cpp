#include "cli/renamecommand.h"
#include "engine/files/pathbytes.h"
#include "engine/files/pendingremoval.h"
#include "platform/terminationsignals.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

int main(int argc, char* argv[])
{
    inkwright::EndCleanlyOnTerminationSignals(inkwright::RemovePendingFiles);
    QCoreApplication app(argc, argv);
    // The arguments byte for byte: a name that is not UTF-8 must not turn into another name.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << inkwright::PathFromBytes(QByteArray(argv[i]));
    }
    QFile in;
    QFile out;
    QFile err;
    in.open(stdin, QIODevice::ReadOnly);
    // Through the descriptors, not the C library's buffers: each record leaves as it is made.
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    const inkwright::CommandStreams streams { in, out, err, ::isatty(STDERR_FILENO) == 1 };
    return inkwright::RunRenameCommand(arguments, streams, inkwright::CreateWordAutomation);
}
