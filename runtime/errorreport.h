#pragma once

#include "runtime/runtimeerror.h"

#include <QString>

#include <optional>

namespace inkwright {

// One run-time error caught by a procedure's error handler.
struct ErrorReport
{
    QString description;
    // Where it happened, as the box names it, e.g. "Quillmere2021/08/31.Word1.RenameFile".
    QString procedure;
    int line = 0;
    // Why the document could not be read, when that was the failure; front ends word it
    // themselves rather than parse the description.
    std::optional<DocumentErrorCode> documentError;
};

// The text of the error report box: the description, then the place and line, then the plea to
// write to the support address. Line breaks are CR LF after the description and CR CR before
// the plea.
QString ErrorReportText(const ErrorReport& report, const QString& supportAddress);

// The support address this build names in the error report box.
QString SupportAddress();

// Receives the error reports of a procedure; the window shows each in a message box, the
// command line writes it to standard error.
class ErrorReporter
{
public:
    virtual ~ErrorReporter() = default;
    virtual void report(const ErrorReport& report) = 0;
};

// For a caller that presents the failures from elsewhere, such as the outcome of a rename, which
// carries every report of its document.
class IgnoringErrorReporter : public ErrorReporter
{
public:
    void report(const ErrorReport&) override { }
};

} // namespace inkwright
