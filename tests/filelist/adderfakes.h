#pragma once

#include "runtime/errorreport.h"
#include "platform/folderreader.h"
#include "platform/openfiledialog.h"
#include "platform/mousepointer.h"

#include <QHash>
#include <QList>

#include <deque>
#include <stdexcept>

namespace inkwright::test {

class RecordingErrorReporter : public ErrorReporter
{
public:
    QList<ErrorReport> reports;
    void report(const ErrorReport& report) override { reports << report; }
};

class FakePointer : public PointerSetting
{
public:
    MousePointer value = MousePointer::Default;
    MousePointer pointer() const override { return value; }
    void setPointer(MousePointer pointer) override { value = pointer; }
};

// Answers each chooseFiles() with the next scripted answer (cancel when none is left) and
// records the requests.
class ScriptedOpenFileDialog : public OpenFileDialog
{
public:
    std::deque<OpenFileAnswer> answers;
    QList<OpenFileRequest> requests;

    OpenFileAnswer chooseFiles(QWidget*, const OpenFileRequest& request) override
    {
        requests << request;
        if (answers.empty()) {
            return {};
        }
        OpenFileAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The real file system, except that listing the folders named in `failures` fails as told:
// before the first entry, or after `keptEntries` entries when that is set.
class FailingFolderReader : public FolderReader
{
public:
    struct Failure
    {
        ListingFailure kind = ListingFailure::AccessDenied;
        int keptEntries = 0;
        bool throws = false;
    };

    explicit FailingFolderReader(const FolderReader& real)
        : m_real(real)
    { }

    QHash<QString, Failure> failures;

    FolderListing list(const QString& folder, PathKind kind) const override
    {
        FolderListing listing = m_real.list(folder, kind);
        const auto failure = failures.constFind(folder);
        if (failure == failures.cend()) {
            return listing;
        }
        if (failure->throws) {
            throw std::runtime_error("Device I/O error");
        }
        listing.entries.resize(std::min<std::size_t>(listing.entries.size(), failure->keptEntries));
        listing.failure = failure->kind;
        return listing;
    }
    PathStatus status(const QString& path) const override { return m_real.status(path); }

private:
    const FolderReader& m_real;
};

} // namespace inkwright::test
