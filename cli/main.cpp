#include "cli/renamecommand.h"
#include "engine/files/pendingremoval.h"
#include "platform/terminationsignals.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    inkwright::EndCleanlyOnTerminationSignals(inkwright::RemovePendingFiles);
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return inkwright::RunRenameCommand(
        app.arguments().mid(1), out, err, inkwright::CreateWordAutomation);
}
