#pragma once

#include "engine/word/wordautomation.h"
#include "runtime/runtimeerror.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace inkwright::test {

// What the fake word processor shows for one document.
struct FakeDocument
{
    // The main text of each page, in order; at least one page.
    QStringList pages = { QString() };
    QString header = QStringLiteral("\r");
    QString footer = QStringLiteral("\r");
};

// A scripted word processor: documents are registered by path; an unregistered path fails to
// open. Every call is recorded in `calls`, so tests can check the order of operations.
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
};

} // namespace inkwright::test
