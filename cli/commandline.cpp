#include "cli/commandline.h"

#include "runtime/numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace inkwright {

namespace {

std::optional<int> parseWholeNumber(const QString& text)
{
    const auto number = ReadNumber(text, QLocale::c());
    return number ? RoundToInt32(*number) : std::nullopt;
}

// Reads the options one by one; the first problem found ends the parse.
class Parser
{
public:
    explicit Parser(const QStringList& arguments)
        : m_arguments(arguments)
    { }

    std::optional<RenameRequest> parse(QString& error)
    {
        while (m_error.isEmpty() && m_next < m_arguments.size()) {
            takeArgument();
        }
        if (m_error.isEmpty() && !m_request.help) {
            checkComplete();
        }
        if (!m_error.isEmpty()) {
            error = m_error;
            return std::nullopt;
        }
        return m_request;
    }

private:
    void takeArgument()
    {
        const QString argument = m_arguments[m_next++];
        if (m_onlyFiles || !argument.startsWith(u'-') || argument == u'-') {
            m_request.files << QFileInfo(argument).absoluteFilePath();
        } else if (argument == u"--") {
            m_onlyFiles = true;
        } else if (argument == u"--help" || argument == u"-h") {
            m_request.help = true;
        } else if (argument == u"--dry-run") {
            m_request.dryRun = true;
        } else if (argument == u"--beside") {
            m_beside = true;
        } else if (argument == u"--to") {
            m_to = value(argument);
        } else if (argument == u"--mode") {
            m_mode = number(argument, ParseRenameMode, QStringLiteral("0..5 or a mode name"));
        } else if (argument == u"--words") {
            m_words = number(argument, parseWholeNumber, QStringLiteral("a number"));
        } else if (argument == u"--engine") {
            engine(argument);
        } else if (argument == u"--page") {
            m_page = number(argument, parseWholeNumber, QStringLiteral("a number"));
        } else {
            m_error = QStringLiteral("unknown option %1").arg(argument);
        }
    }

    QString value(const QString& option)
    {
        if (m_next >= m_arguments.size()) {
            m_error = QStringLiteral("%1 needs a value").arg(option);
            return {};
        }
        return m_arguments[m_next++];
    }

    void engine(const QString& option)
    {
        const QString name = value(option);
        if (!m_error.isEmpty()) {
            return;
        }
        if (const auto engine = ParseWordEngine(name)) {
            m_request.engine = *engine;
        } else {
            m_error = QStringLiteral("%1 takes auto, native or libreoffice, not \"%2\"")
                          .arg(option, name);
        }
    }

    template<typename Parse>
    auto number(const QString& option, Parse parse, const QString& expected) -> decltype(parse(option))
    {
        const QString text = value(option);
        if (!m_error.isEmpty()) {
            return {};
        }
        const auto result = parse(text);
        if (!result) {
            m_error = QStringLiteral("%1 takes %2 within the 32-bit range, not \"%3\"")
                          .arg(option, expected, text);
        }
        return result;
    }

    void checkComplete()
    {
        if (!m_mode) {
            m_error = QStringLiteral("--mode is required");
        } else if (!m_words) {
            m_error = QStringLiteral("--words is required");
        } else if (m_page && *m_mode != RenameMode::PageY) {
            m_error = QStringLiteral("--page goes only with mode 5 (page)");
        } else if (!m_page && *m_mode == RenameMode::PageY) {
            m_error = QStringLiteral("mode 5 (page) needs --page");
        } else if (m_to.isEmpty() == !m_beside) {
            m_error = QStringLiteral("give exactly one of --to DIR and --beside");
        } else if (m_request.files.isEmpty()) {
            m_error = QStringLiteral("no files given");
        } else {
            m_request.mode = *m_mode;
            m_request.words = *m_words;
            m_request.page = m_page.value_or(0);
            m_request.destination = m_beside ? QString() : QFileInfo(m_to).absoluteFilePath();
        }
    }

    const QStringList& m_arguments;
    qsizetype m_next = 0;
    bool m_onlyFiles = false;
    bool m_beside = false;
    QString m_to;
    std::optional<RenameMode> m_mode;
    std::optional<int> m_words;
    std::optional<int> m_page;
    RenameRequest m_request;
    QString m_error;
};

} // namespace

std::optional<RenameRequest> ParseRenameArguments(const QStringList& arguments, QString& error)
{
    return Parser(arguments).parse(error);
}

} // namespace inkwright
