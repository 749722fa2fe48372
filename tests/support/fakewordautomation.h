#pragma once

#include "engine/word/wordautomation.h"
#include "runtime/runtimeerror.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace inkwright::test {

// What the fake word processor shows for one document.
struct FakeDocument
{
    // The main text of each page, in order; at least one page.
    QStringList pages = { QString() };
    QString header = QStringLiteral("\r");
    QString footer = QStringLiteral("\r");
    // Why the pages came from the recorded breaks rather than a layout; nothing when laid out.
    std::optional<QString> pagesNotLaidOut {};
};

// A scripted word processor: documents are registered by path. Like a real reader it knows a
// document by its bytes too: an unregistered file whose bytes are those now at a registered path
// (a copy of it) opens as that document; any other file fails to open. Every call is recorded in
// `calls`, so tests can check the order of operations.
class FakeWordAutomation : public WordAutomation
{
public:
    QHash<QString, FakeDocument> documents;
    // Documents that fail to open with a typed error.
    QHash<QString, DocumentErrorCode> refusedDocuments;
    bool canStart = true;
    // The name of the running instance that attach() finds; none runs when empty.
    QString runningName;
    QStringList calls;
    int liveInstances = 0;

    std::unique_ptr<WordApplication> start() override;
    std::unique_ptr<WordApplication> attach() override;

    // The document registered for `path`, or for a file with the same bytes; null when none.
    const FakeDocument* find(const QString& path) const;
    // The refusal registered for `path`, or for a file with the same bytes; null when none.
    const DocumentErrorCode* refusal(const QString& path) const;
};

} // namespace inkwright::test
