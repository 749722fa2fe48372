#include "engine/rename/renamefile.h"

#include "engine/files/pathhelpers.h"
#include "runtime/steprunner.h"
#include "engine/rename/targetpath.h"
#include "engine/word/wordtake.h"

namespace inkwright {

namespace {

const QString Procedure = QStringLiteral("Quillmere2021/08/31.Word1.RenameFile");

// The statement numbers of one rename mode's steps.
struct ModeLines
{
    int test;
    int goToPage; // 0 for the header and footer modes
    int extend;
    int take;
    int read;
    int split;
};

constexpr ModeLines LinesOfMode[] = {
    { 124, 126, 128, 130, 132, 134 },
    { 148, 0, 0, 150, 152, 154 },
    { 168, 0, 0, 170, 172, 174 },
    { 188, 190, 192, 194, 196, 198 },
    { 212, 214, 216, 218, 220, 222 },
    { 236, 238, 240, 242, 244, 246 },
};

[[noreturn]] void objectNotSet()
{
    throw RunTimeError(QStringLiteral("Object variable or With block variable not set"));
}

// The word processor's objects of one rename; an operation on one that an earlier failure
// left missing fails in turn.
class WordSession
{
public:
    WordSession(RenameServices& services, StepRunner& step)
        : m_services(services)
        , m_step(step)
    { }

    void open(const QString& path)
    {
        m_step.run(118, [&] { m_app = m_services.word.start(); });
        m_step.run(120, [&] { m_document = &application().open(path); });
        m_step.run(122, [&] { application().setAlertsOff(); });
    }

    // The first `x` words of the mode's text; empty when there are too few.
    QString takeWords(RenameMode mode, int x, int y)
    {
        if (mode == RenameMode::None) {
            return {};
        }
        const ModeLines& lines = LinesOfMode[IndexOf(mode)];
        QString text;
        if (mode == RenameMode::Header || mode == RenameMode::Footer) {
            m_step.run(lines.take, [&] { document(); });
            m_step.run(lines.read, [&] {
                text = mode == RenameMode::Header ? document().firstSectionHeaderText()
                                      : document().firstSectionFooterText();
            });
        } else {
            m_step.run(lines.goToPage, [&] { document().goToPage(pageOf(mode, y)); });
            m_step.run(lines.extend, [&] { document().extendToEnd(); });
            m_step.run(lines.take, [&] { document(); });
            m_step.run(lines.read, [&] { text = NormaliseSelection(document().selectionText(x)); });
        }
        QString words;
        m_step.run(lines.split, [&] { words = TakeFirstWords(text, x); });
        return words;
    }

    void quit()
    {
        m_step.run(260, [&] { application().quit(); });
        m_document = nullptr;
        m_app.reset();
    }

private:
    WordApplication& application()
    {
        if (!m_app) {
            objectNotSet();
        }
        return *m_app;
    }

    WordDocument& document()
    {
        if (!m_document) {
            objectNotSet();
        }
        return *m_document;
    }

    int pageOf(RenameMode mode, int y)
    {
        switch (mode) {
        case RenameMode::PageTwo:
            return 2;
        case RenameMode::LastPage:
            return document().pageCount();
        case RenameMode::PageY:
            return y;
        default:
            return 1;
        }
    }

    RenameServices& m_services;
    StepRunner& m_step;
    std::unique_ptr<WordApplication> m_app;
    WordDocument* m_document = nullptr;
};

QString cleanName(const QString& words, PathStyle style, const CodePage& codePage)
{
    QString name = KeepAllowedChars(RemoveForbiddenNameChars(words), codePage);
    if (style == PathStyle::Posix) {
        // A leading dot would hide the copy.
        qsizetype dots = 0;
        while (dots < name.size() && name[dots] == u'.') {
            ++dots;
        }
        name.remove(0, dots);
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

} // namespace

RenameOutcome RenameFile(const QString& path, int x, int y, RenameServices& services)
{
    StepRunner step(services.errors, Procedure);
    RenameOutcome outcome;

    QString extension;
    step.run(100, [&] { extension = extensionOf(path, services.style); });
    step.run(114, [&] { services.writer.createScratchCopy(); });
    step.run(116, [&] { services.writer.fillScratchCopy(path); });

    WordSession word(services, step);
    word.open(path);
    QString name;
    RenameMode mode = RenameMode::None;
    step.run(124, [&] { mode = services.choices.renameMode(); });
    name = word.takeWords(mode, x, y);
    word.quit();

    step.run(262, [&] {
        if (!name.isEmpty()) {
            name = cleanName(name, services.style, services.codePage);
        }
        if (name.isEmpty()) {
            name = FileNameOf(StripExtension(path), services.style);
        }
    });

    QString target;
    QString suffix;
    bool placed = false;
    step.run(290, [&] { target = targetFor(path, name, suffix, extension, services); });
    const auto nextSuffix = [&] {
        suffix += u'!';
        target = targetFor(path, name, suffix, extension, services);
    };
    step.run(300, [&] {
        for (;;) {
            while (services.writer.isTaken(target)) {
                nextSuffix();
            }
            bool published = false;
            if (!step.run(316, [&] { published = services.writer.publish(target); })) {
                return;
            }
            if (published) {
                placed = true;
                return;
            }
            // Taken since the test: that name counts as taken and the search goes on.
            nextSuffix();
        }
    });
    if (placed) {
        outcome.target = target;
    }
    step.run(318, [&] { services.writer.removeScratchCopy(); });
    outcome.errorCount = step.errorCount();
    return outcome;
}

} // namespace inkwright
