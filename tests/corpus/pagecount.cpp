// Prints, for every file named, the page count the own reader derives from the breaks the file
// records, or the reason it cannot read the file: "PAGES<TAB>FILE" or "error<TAB>FILE<TAB>WHY".

#include "engine/native/common/pagination.h"
#include "engine/native/nativeformats.h"
#include "runtime/runtimeerror.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    for (const QString& path : app.arguments().mid(1)) {
        try {
            const auto reader = inkwright::OpenNativeDocument(path);
            out << inkwright::CountPages(*reader) << '\t' << path << '\n';
        } catch (const inkwright::RunTimeError& error) {
            out << "error\t" << path << '\t' << error.description() << '\n';
        }
        out.flush();
    }
    return 0;
}
