/*
 * Turns the program's arguments into a RenameRequest or an error message. ParseRenameArguments
 * builds a one-use Reader, which parses with QCommandLineParser over the Options set, refuses
 * repeated options, reads each value through a small parse function, then checks either the --undo
 * form or that a rename is complete. The steps only record the first problem they find, so later
 * steps still run but cannot replace it, and the request is returned only when nothing was
 * recorded. Paths are made absolute as they are read, names that are not UTF-8 kept byte for byte.
 */
#include "cli/commandline.h"

#include "engine/files/pathbytes.h"
#include "runtime/numbers.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace inkwright {

namespace {

// The text is read in the C locale, so the result does not depend on the user's locale settings;
// nothing when ReadNumber or RoundToInt32 gives nothing.
std::optional<int> parseWholeNumber(const QString& text)
{
    const auto number = ReadNumber(text, QLocale::c());
    return number ? RoundToInt32(*number) : std::nullopt;
}

std::optional<int> parseWordCount(const QString& text)
{
    const auto words = parseWholeNumber(text);
    // "0" or "-3" give nothing, which valueOf reports as a malformed --words.
    return words && *words >= 1 ? words : std::nullopt;
}

// QString::toInt rather than ReadNumber, so only a plain whole number passes: "4" gives 4, while
// "4.0", "0" and "257" give nothing.
std::optional<int> parseJobs(const QString& text)
{
    bool ok = false;
    const int jobs = text.toInt(&ok);
    return ok && jobs >= 1 && jobs <= 256 ? std::optional<int>(jobs) : std::nullopt;
}

// A path made absolute; one with bytes that are not UTF-8 keeps them (see pathbytes.h).
QString absolutePath(const QString& path)
{
    // Such a name is joined to the current directory by plain string concatenation, so its escaped
    // bytes are not passed through QFileInfo.
    if (HasUndecodableBytes(path)) {
        return QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    }
    return QFileInfo(path).absoluteFilePath();
}

QCommandLineOption valueOption(const QString& name, const QString& valueName)
{
    // The description is left empty, since RenameCommandHelp() holds the text.
    return QCommandLineOption(name, QString(), valueName);
}

// The options. Their descriptions live in RenameCommandHelp(): QCommandLineParser's own help
// names the program by the path it was started from and is never shown.
struct Options
{
    QCommandLineOption help { QStringList { QStringLiteral("h"), QStringLiteral("help") } };
    QCommandLineOption mode = valueOption(QStringLiteral("mode"), QStringLiteral("N"));
    QCommandLineOption words = valueOption(QStringLiteral("words"), QStringLiteral("X"));
    QCommandLineOption page = valueOption(QStringLiteral("page"), QStringLiteral("Y"));
    QCommandLineOption to = valueOption(QStringLiteral("to"), QStringLiteral("DIR"));
    QCommandLineOption beside { QStringLiteral("beside") };
    QCommandLineOption dryRun { QStringLiteral("dry-run") };
    QCommandLineOption engine = valueOption(QStringLiteral("engine"), QStringLiteral("E"));
    QCommandLineOption version { QStringLiteral("version") };
    QCommandLineOption filesFrom
        = valueOption(QStringLiteral("files-from"), QStringLiteral("FILE"));
    QCommandLineOption null { QStringList { QStringLiteral("0"), QStringLiteral("null") } };
    QCommandLineOption report = valueOption(QStringLiteral("report"), QStringLiteral("FILE"));
    QCommandLineOption reportFormat
        = valueOption(QStringLiteral("report-format"), QStringLiteral("F"));
    QCommandLineOption shard = valueOption(QStringLiteral("shard"), QStringLiteral("K/N"));
    QCommandLineOption resume { QStringLiteral("resume") };
    QCommandLineOption jobs = valueOption(QStringLiteral("jobs"), QStringLiteral("N"));
    QCommandLineOption quiet { QStringList { QStringLiteral("q"), QStringLiteral("quiet") } };
    QCommandLineOption verbose { QStringList { QStringLiteral("v"), QStringLiteral("verbose") } };
    QCommandLineOption noJournal { QStringLiteral("no-journal") };
    QCommandLineOption undo { QStringLiteral("undo") };

    // An option left out here is unknown to the parser, so giving it is a parse error;
    // refuseRepetitions also scans only these.
    QList<QCommandLineOption> all() const
    {
        return { help, mode, words, page, to, beside, dryRun, engine, version, filesFrom, null,
            report, reportFormat, shard, resume, jobs, quiet, verbose, noJournal, undo };
    }

    // The options that only a rename takes.
    QList<QCommandLineOption> ofARename() const
    {
        return { mode, words, page, to, beside, dryRun, engine, filesFrom, report, reportFormat,
            shard, resume, jobs, noJournal };
    }
};

// The last name is the long one where there are two: -h/--help shows as "--help", -0/--null as
// "--null".
QString nameOf(const QCommandLineOption& option)
{
    return QStringLiteral("--") + option.names().constLast();
}

// Reads the arguments with QCommandLineParser (whole option names only; after a single "-" each
// letter is a short option). The error is the parser's own (an unknown option, a missing or
// unexpected value), else the first malformed value, else what is missing or contradictory.
class Reader
{
public:
    explicit Reader(const Environment& environment)
        : m_environment(environment)
    { }

    // If parsing fails, the repetition check and the value reading are skipped, and with them both
    // final checks, since the error is already set. --help or --version without --undo skips the
    // completeness check, so "--help" alone succeeds.
    std::optional<RenameRequest> read(const QStringList& arguments, QString& error)
    {
        if (parse(arguments)) {
            refuseRepetitions();
            readOptions();
        }
        if (m_error.isEmpty() && m_request.undo) {
            checkUndo();
        } else if (m_error.isEmpty() && !m_request.help && !m_request.version) {
            checkComplete();
        }
        if (!m_error.isEmpty()) {
            error = m_error;
            return std::nullopt;
        }
        return m_request;
    }

private:
    bool parse(const QStringList& arguments)
    {
        // "-q0" then means -q and -0; options may also follow the files.
        m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
        m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
        m_parser.addOptions(m_options.all());
        // The parser skips the first argument, the program's name.
        if (!m_parser.parse(QStringList { QStringLiteral("inkwright-rename") } + arguments)) {
            m_error = m_parser.errorText();
            return false;
        }
        return true;
    }

    // A second value would silently override the first, a second flag hides a mistyped
    // command; the lists of --files-from are all read.
    void refuseRepetitions()
    {
        // The parser lists a name once per occurrence, so "-v --verbose" counts 2 for one option,
        // as does "--mode 1 --mode=2", which fails with "--mode is given twice".
        const QStringList given = m_parser.optionNames();
        for (const QCommandLineOption& option : m_options.all()) {
            const auto count = std::count_if(given.begin(), given.end(),
                [&](const QString& name) { return option.names().contains(name); });
            // The exemption compares whole name lists, so it matches only --files-from.
            if (count > 1 && option.names() != m_options.filesFrom.names()) {
                fail(nameOf(option) + QStringLiteral(" is given twice"));
            }
        }
    }

    // A malformed value is an error also with --help.
    void readOptions()
    {
        m_request.help = m_parser.isSet(m_options.help);
        m_request.dryRun = m_parser.isSet(m_options.dryRun);
        // The expected range is built from RenameModeCount, so the message follows the number of
        // modes.
        m_mode = valueOf(m_options.mode, ParseRenameMode,
            QStringLiteral("0..%1 or a mode name").arg(RenameModeCount - 1));
        m_words = valueOf(
            m_options.words, parseWordCount, "a number of at least 1 within the 32-bit range");
        m_page = valueOf(m_options.page, parseWholeNumber, "a number within the 32-bit range");
        const auto engine
            = valueOf(m_options.engine, ParseWordEngine, "auto, native or libreoffice");
        // An absent or malformed engine falls back to Automatic; a malformed one has already
        // recorded an error, so the request is not returned.
        m_request.engine = engine.value_or(WordEngine::Automatic);
        m_request.version = m_parser.isSet(m_options.version);
        m_request.nullSeparated = m_parser.isSet(m_options.null);
        m_request.quiet = m_parser.isSet(m_options.quiet);
        m_request.verbose = m_parser.isSet(m_options.verbose);
        m_request.undo = m_parser.isSet(m_options.undo);
        m_request.noJournal = m_parser.isSet(m_options.noJournal);
        // 0 when --jobs is absent, which the request reads as one per core; a malformed value also
        // ends as 0 beside its recorded error.
        m_request.jobs = valueOf(m_options.jobs, parseJobs, "a number from 1 to 256").value_or(0);
        for (const QString& list : m_parser.values(m_options.filesFrom)) {
            if (list.isEmpty()) {
                // streamOrPath would keep "" as is, the same as no list at all.
                fail(QStringLiteral("--files-from takes a LIST, not \"\""));
            }
            m_request.filesFrom << streamOrPath(list);
        }
        // The value of an unset option is empty, so report stays "" (nowhere).
        m_request.report = streamOrPath(m_parser.value(m_options.report));
        m_request.reportFormat = valueOf(m_options.reportFormat, ParseReportFormat, "tsv or jsonl")
                                     .value_or(ReportFormat::TabSeparated);
        m_request.resume = m_parser.isSet(m_options.resume);
        readShard();
        // Arguments after "--" arrive here too, read as files even if they start with "-".
        for (const QString& file : m_parser.positionalArguments()) {
            m_request.files << absolutePath(file);
        }
    }

    // The environment is read only when the shard is to come from it.
    void readShard()
    {
        if (!m_parser.isSet(m_options.shard)) {
            return;
        }
        QString error;
        // ParseShard fills `error` when it returns nothing; that text is recorded as it stands.
        m_request.shard = ParseShard(m_parser.value(m_options.shard), m_environment, error);
        if (!m_request.shard) {
            fail(error);
        }
    }

    // "-" (a standard stream) and "" (none) as they are, any other path made absolute.
    static QString streamOrPath(const QString& path)
    {
        // Compares against the single character, so only the exact argument "-" is a stream.
        return path == u'-' || path.isEmpty() ? path : absolutePath(path);
    }

    void checkUndo()
    {
        for (const QCommandLineOption& option : m_options.ofARename()) {
            if (m_parser.isSet(option)) {
                m_error = nameOf(option) + QStringLiteral(" does not go with --undo");
                return;
            }
        }
        // The journal comes from the positional arguments, which were already made absolute.
        if (m_request.files.size() > 1) {
            m_error = QStringLiteral("--undo takes one journal");
            return;
        }
        // With no positional argument value(0) gives an empty string, the journal of the newest
        // run.
        m_request.journal = m_request.files.value(0);
        m_request.files.clear();
    }

    // The value of `option` read by `read`; nothing when it is not given or cannot be read.
    template<typename Read>
    auto valueOf(const QCommandLineOption& option, Read read, const QString& expected)
        -> decltype(read(QString()))
    {
        if (!m_parser.isSet(option)) {
            // An absent option is not an error; required ones are checked later by checkComplete.
            return {};
        }
        const QString text = m_parser.value(option);
        const auto result = read(text);
        if (!result) {
            // E.g. `--jobs takes a number from 1 to 256, not "0"`.
            fail(QStringLiteral("%1 takes %2, not \"%3\"").arg(nameOf(option), expected, text));
        }
        return result;
    }

    // Keeps the first problem found.
    void fail(const QString& error)
    {
        if (m_error.isEmpty()) {
            m_error = error;
        }
    }

    // The checks run in this order and only the first failing one is reported; the fields of
    // m_request are filled only when all pass.
    void checkComplete()
    {
        const QString to = m_parser.value(m_options.to);
        const bool beside = m_parser.isSet(m_options.beside);
        if (!m_mode) {
            m_error = QStringLiteral("--mode is required");
        } else if (!m_words) {
            m_error = QStringLiteral("--words is required");
        } else if (m_page && *m_mode != RenameMode::PageY) {
            m_error = QStringLiteral("--page goes only with mode 5 (page)");
        } else if (!m_page && *m_mode == RenameMode::PageY) {
            m_error = QStringLiteral("mode 5 (page) needs --page");
        } else if (to.isEmpty() == !beside) {
            m_error = QStringLiteral("give exactly one of --to DIR and --beside");
        } else if (m_request.files.isEmpty() && m_request.filesFrom.isEmpty()) {
            m_error = QStringLiteral("no files given");
        } else if (m_parser.isSet(m_options.reportFormat) && m_request.report.isEmpty()) {
            m_error = QStringLiteral("--report-format goes only with --report");
        } else {
            m_request.mode = *m_mode;
            m_request.words = *m_words;
            m_request.page = m_page.value_or(0);
            // An empty destination means beside each original.
            m_request.destination = beside ? QString() : QFileInfo(to).absoluteFilePath();
        }
    }

    // A reference: the environment must outlive the Reader, which holds for the temporary Reader
    // made in ParseRenameArguments.
    const Environment& m_environment;
    Options m_options;
    QCommandLineParser m_parser;
    // Kept apart from m_request, whose own defaults (Body, 0) cannot show that the option was
    // absent.
    std::optional<RenameMode> m_mode;
    std::optional<int> m_words;
    std::optional<int> m_page;
    RenameRequest m_request;
    QString m_error;
};

} // namespace

std::optional<RenameRequest> ParseRenameArguments(
    const QStringList& arguments, QString& error, const Environment& environment)
{
    // A fresh Reader each call, since its parser, request and error keep state.
    return Reader(environment).read(arguments, error);
}

} // namespace inkwright
