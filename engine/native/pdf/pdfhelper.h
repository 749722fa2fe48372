#pragma once

#include "engine/native/pdf/pdfprotocol.h"

#include <QDeadlineTimer>
#include <QString>

#include <sys/types.h>

namespace inkwright::pdf {

// The helper process that reads PDF text (inkwright-pdftext), one for each thread that reads
// PDFs: started with the first one, kept for the next, ended with the thread. It runs under a
// memory limit and each document under a time limit; a helper that crashes, hangs or runs out
// of memory is ended, and the next document starts a new one.
class PdfHelper
{
public:
    PdfHelper() = default;
    ~PdfHelper();
    PdfHelper(const PdfHelper&) = delete;
    PdfHelper& operator=(const PdfHelper&) = delete;

    // The helper of the calling thread.
    static PdfHelper& ofThisThread();

    // The text of the PDF at `path`. Throws DocumentError: ReaderStopped when the helper failed
    // over the document (it is then restarted for the next), Corrupt for a malformed answer.
    PdfText read(const QString& path);

private:
    void start();
    void stop();
    QByteArray receive(const QDeadlineTimer& deadline);

    pid_t m_pid = -1;
    int m_socket = -1;
};

// The helper program: beside the running program, or in ../libexec/inkwright for an installed
// one.
QString PdfHelperProgram();

} // namespace inkwright::pdf
