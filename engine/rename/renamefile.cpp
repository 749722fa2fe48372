#include "engine/rename/renamefile.h"

#include "engine/files/linkowner.h"
#include "engine/files/pathhelpers.h"
#include "engine/rename/targetpath.h"
#include "engine/word/wordtake.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"

#include <functional>
#include <optional>

namespace inkwright {

namespace {

namespace RenameSteps = Steps::RenameOneFile;

// The word processor's objects of one rename; an operation on one that an earlier failure
// left missing fails in turn.
class WordSession
{
public:
    WordSession(RenameServices& services, StepRunner& step)
        : m_services(services)
        , m_step(step)
    { }

    // Opens `readPath`, the copy of `source` the reader reads; its errors speak of the source,
    // the file the user knows.
    void open(const QString& source, const QString& readPath)
    {
        m_step.run(RenameSteps::StartWordProcessor, [&] { m_app = m_services.word.start(); });
        m_step.run(RenameSteps::OpenDocument, [&] {
            try {
                m_document = &application().open(readPath);
            } catch (const DocumentError& error) {
                throw DocumentError(error.code(), naming(error, source, readPath));
            } catch (const RunTimeError& error) {
                throw RunTimeError(naming(error, source, readPath));
            }
        });
        m_step.run(RenameSteps::TurnAlertsOff, [&] { application().setAlertsOff(); });
    }

    // The first `x` words of the mode's text; empty when there are too few.
    QString takeWords(RenameMode mode, int x, int y)
    {
        if (mode == RenameMode::None) {
            return {};
        }
        return std::visit(
            Overloaded {
                [&](const StoryWords& words) {
                    return takeStoryWords(words.steps, x, [&] { return words.text(document()); });
                },
                [&](const PageWords& words) {
                    return takePageWords(
                        words.steps, x, [&] { return words.firstPage(document(), y); });
                },
            },
            RowOf(mode).words);
    }

    // Why the pages of the open document were not laid out; empty when they were or needed
    // no layout.
    QString pageNotLaidOut() const
    {
        return m_document ? m_document->pagesNotLaidOut().value_or(QString()) : QString();
    }

    // The note of a page mode whose page the document does not have, so that its words came from
    // the last page; empty when the page exists or the mode reads no page of its own.
    QString missingPage(RenameMode mode, int y) const
    {
        const int page = mode == RenameMode::PageTwo ? 2 : mode == RenameMode::PageY ? y : 0;
        if (page < 2 || !m_document) {
            return {};
        }
        try {
            const int last = m_document->pageCount();
            return page <= last ? QString()
                                : QStringLiteral("page %1 does not exist; words from the last "
                                                 "page (page %2)")
                                      .arg(page)
                                      .arg(last);
        } catch (const RunTimeError&) {
            return {};
        }
    }

    void quit()
    {
        m_step.run(RenameSteps::QuitWordProcessor, [&] { application().quit(); });
        m_document = nullptr;
        m_app.reset();
    }

private:
    static QString naming(const RunTimeError& error, const QString& source, const QString& readPath)
    {
        return QString(error.description()).replace(readPath, source);
    }

    WordApplication& application()
    {
        if (!m_app) {
            throw LegacyErrors::ObjectNotSet();
        }
        return *m_app;
    }

    WordDocument& document()
    {
        if (!m_document) {
            throw LegacyErrors::ObjectNotSet();
        }
        return *m_document;
    }

    template<typename ReadStory>
    QString takeStoryWords(const RenameSteps::StoryReading& steps, int x, ReadStory readStory)
    {
        QString text;
        m_step.run(steps.takeText, [&] { document(); });
        m_step.run(steps.readText, [&] { text = readStory(); });
        return takeFirstWords(steps.takeWords, text, x);
    }

    template<typename FirstPage>
    QString takePageWords(const RenameSteps::PageReading& steps, int x, FirstPage firstPage)
    {
        QString text;
        m_step.run(steps.goToPage, [&] { document().goToPage(firstPage()); });
        m_step.run(steps.extendToEnd, [&] { document().extendToEnd(); });
        m_step.run(steps.takeText, [&] { document(); });
        m_step.run(steps.readText, [&] { text = NormaliseSelection(document().selectionText(x)); });
        return takeFirstWords(steps.takeWords, text, x);
    }

    QString takeFirstWords(Statement statement, const QString& text, int x)
    {
        QString words;
        m_step.run(statement, [&] { words = TakeFirstWords(text, x); });
        return words;
    }

    RenameServices& m_services;
    StepRunner& m_step;
    std::unique_ptr<WordApplication> m_app;
    WordDocument* m_document = nullptr;
};

// The words as a name: a tab, line break, cell mark or any other character that cleaning removes
// stands between words like a space, so that words never run together; runs of spaces become one
// and no name starts or ends with one.
QString cleanName(const QString& words, PathStyle style, const CodePage& codePage)
{
    QString name;
    bool spaceDue = false;
    for (const char32_t c : words.toUcs4()) {
        const QString kept
            = KeepAllowedChars(RemoveForbiddenNameChars(QString::fromUcs4(&c, 1)), codePage);
        if (kept.isEmpty() || kept == QStringView(u" ")) {
            spaceDue = true;
            continue;
        }
        // A leading dot would hide the copy.
        if (name.isEmpty() && style == PathStyle::Posix && kept == QStringView(u".")) {
            continue;
        }
        if (spaceDue && !name.isEmpty()) {
            name += u' ';
        }
        spaceDue = false;
        name += kept;
    }
    return name;
}

// The source's extension; empty when its file name has none (the dot stands in a folder
// name, or nowhere), so that no part of the folder ever becomes part of the target.
QString extensionOf(const QString& path, PathStyle style)
{
    const QString extension = ExtensionOf(path);
    if (extension == path || extension.contains(QChar(Separator(style)))) {
        return {};
    }
    return extension;
}

QString destinationFolder(const QString& path, const RenameServices& services)
{
    if (services.choices.saveToFolder()) {
        return services.choices.destinationFolder();
    }
    if (services.choices.saveBesideOriginal()) {
        if (const QString refusal = RefusalToCopyBeside(path); !refusal.isEmpty()) {
            throw DocumentError(DocumentErrorCode::UntrustedLink, refusal);
        }
        return FolderOf(path, services.style);
    }
    return {};
}

// The target path for one collision suffix, read afresh from the window's choices; empty
// when neither destination option is selected.
QString targetFor(const QString& path, const QString& name, const QString& suffix,
    const QString& extension, const RenameServices& services)
{
    if (!services.choices.saveToFolder() && !services.choices.saveBesideOriginal()) {
        return {};
    }
    return TargetPath(
        { destinationFolder(path, services), name, suffix, extension }, services.style);
}

// The folder a copy of `path` is to be published in; empty when that is not known yet, in which
// case the step that publishes says why.
QString intendedFolder(const QString& path, const RenameServices& services)
{
    try {
        return destinationFolder(path, services);
    } catch (const RunTimeError&) {
        return {};
    }
}

// Names the copy `target` once its record, should it get that name, is written: no copy ever
// stands under a name that no record knows of.
bool publishRecorded(const QString& target,
    const std::function<RenameOutcome(const QString&)>& outcomeAt, RenameServices& services)
{
    if (services.ledger) {
        if (const auto copy = services.writer.prepareCopy(target)) {
            services.ledger->recordBeforeNaming(outcomeAt(copy->resolvedTarget), copy->identity);
        }
    }
    return services.writer.publish(target);
}

// The name a copy is published under, and what its outcome says of it.
struct CopyName
{
    QString name;
    RenameStatus status = RenameStatus::OwnName;
    QString note;
};

// The words' name, else the source's own name; words that clean to nothing give none.
CopyName chooseName(const DocumentReading& reading, const RenameServices& services)
{
    const QString ownName = StripExtension(FileNameOf(reading.source, services.style));
    if (reading.words.isEmpty()) {
        return { ownName, RenameStatus::OwnName, {} };
    }
    const QString name = cleanName(reading.words, services.style, services.codePage);
    if (name.isEmpty()) {
        return { ownName, RenameStatus::OwnName, QStringLiteral("no words") };
    }
    return { name, RenameStatus::Renamed, {} };
}

// Publishes the scratch copy under the first free name: a name taken since its test counts
// as taken and the search goes on. Once no "!" name of the words fits, the copy goes under the
// source's own name with its own "!" series, so that every document gets its copy. Nothing when
// a step failed.
std::optional<QString> publishUnderFreeName(const QString& path, CopyName& copyName,
    const QString& extension, const std::function<RenameOutcome(const QString&)>& outcomeAt,
    RenameServices& services, StepRunner& step)
{
    QString suffix;
    QString target;
    step.run(RenameSteps::FirstTarget,
        [&] { target = targetFor(path, copyName.name, suffix, extension, services); });
    const auto fallBackToOwnName = [&] {
        copyName = { StripExtension(FileNameOf(path, services.style)), RenameStatus::OwnName,
            QStringLiteral("no free name left for ") + copyName.name };
        suffix.clear();
        target = targetFor(path, copyName.name, suffix, extension, services);
    };
    const auto nextSuffix = [&] {
        suffix += u'!';
        try {
            target = targetFor(path, copyName.name, suffix, extension, services);
        } catch (const DocumentError& error) {
            if (error.code() != DocumentErrorCode::NoFreeName
                || copyName.status != RenameStatus::Renamed) {
                throw;
            }
            fallBackToOwnName();
        }
    };
    const auto skipTakenNames = [&] {
        while (services.writer.isTaken(target)) {
            nextSuffix();
        }
    };
    for (;;) {
        if (!step.run(RenameSteps::FindFreeName, skipTakenNames)) {
            return std::nullopt;
        }
        bool published = false;
        if (!step.run(RenameSteps::Publish,
                [&] { published = publishRecorded(target, outcomeAt, services); })) {
            return std::nullopt;
        }
        if (published) {
            return target;
        }
        if (!step.run(RenameSteps::FindFreeName, nextSuffix)) {
            return std::nullopt;
        }
    }
}

// Passes each report on and keeps it as a failure of the outcome.
class FailureRecorder : public ErrorReporter
{
public:
    explicit FailureRecorder(ErrorReporter& next)
        : m_next(next)
    { }

    void report(const ErrorReport& report) override
    {
        m_failures << FailureFrom(report);
        m_next.report(report);
    }

    const QList<RenameFailure>& failures() const { return m_failures; }

private:
    ErrorReporter& m_next;
    QList<RenameFailure> m_failures;
};

} // namespace

DocumentReading ReadDocument(const QString& path, int x, int y, RenameServices& services)
{
    FailureRecorder failures(services.errors);
    StepRunner step(failures, RenameSteps::Procedure);

    QString extension;
    step.run(RenameSteps::TakeExtension, [&] { extension = extensionOf(path, services.style); });
    step.run(RenameSteps::CreateScratchCopy,
        [&] { services.writer.createScratchCopy(intendedFolder(path, services)); });
    step.run(RenameSteps::FillScratchCopy, [&] { services.writer.fillScratchCopy(path); });

    WordSession word(services, step);
    word.open(path, services.writer.documentToRead(path));
    RenameMode mode = RenameMode::None;
    step.run(RenameSteps::ReadRenameMode, [&] { mode = services.choices.renameMode(); });
    const QString words = word.takeWords(mode, x, y);
    const QString pageNotLaidOut = word.pageNotLaidOut();
    const QString missingPage = word.missingPage(mode, y);
    word.quit();
    return { path, extension, words, failures.failures(), pageNotLaidOut, missingPage };
}

RenameOutcome PublishCopy(const DocumentReading& reading, RenameServices& services)
{
    FailureRecorder failures(services.errors);
    StepRunner step(failures, RenameSteps::Procedure);

    CopyName copyName;
    step.run(RenameSteps::CleanName, [&] { copyName = chooseName(reading, services); });
    const auto outcomeAt = [&](const QString& target) {
        const QList<RenameFailure> all = reading.failures + failures.failures();
        return RenameOutcome { reading.source, target,
            all.isEmpty() ? copyName.status : RenameStatus::Failed, reading.words, all,
            reading.pageNotLaidOut, std::nullopt,
            JoinedNotes({ reading.missingPage, copyName.note }) };
    };
    const std::optional<QString> target = publishUnderFreeName(
        reading.source, copyName, reading.extension, outcomeAt, services, step);
    RenameOutcome outcome = outcomeAt(target.value_or(QString()));
    if (target) {
        // Prepared once for its folder, so this is the copy just named, with no look at the disk.
        if (const auto named = services.writer.prepareCopy(*target)) {
            outcome.copy = named->identity;
        }
    }
    step.run(RenameSteps::RemoveScratchCopy, [&] { services.writer.removeScratchCopy(); });
    return outcome;
}

RenameOutcome RenameFile(const QString& path, int x, int y, RenameServices& services)
{
    return PublishCopy(ReadDocument(path, x, y, services), services);
}

} // namespace inkwright
