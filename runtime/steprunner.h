#pragma once

#include "runtime/errorreport.h"
#include "runtime/runtimeerror.h"

#include <QString>

#include <exception>

namespace inkwright {

// Runs the numbered statements of one procedure under its error handler: a statement that fails
// is reported with its number, and the procedure goes on with the next statement.
class StepRunner
{
public:
    StepRunner(ErrorReporter& reporter, QString procedure)
        : m_reporter(reporter)
        , m_procedure(std::move(procedure))
    { }

    // Runs `statement`; returns false when it failed (and was reported).
    template<typename Statement> bool run(int line, Statement&& statement)
    {
        try {
            statement();
            return true;
        } catch (const RunTimeError& error) {
            report(line, error.description());
        } catch (const std::bad_alloc&) {
            report(line, QStringLiteral("Out of memory"));
        } catch (const std::exception& error) {
            report(line, QString::fromLocal8Bit(error.what()));
        }
        return false;
    }

    int errorCount() const { return m_errorCount; }

private:
    void report(int line, const QString& description)
    {
        ++m_errorCount;
        m_reporter.report({ description, m_procedure, line });
    }

    ErrorReporter& m_reporter;
    QString m_procedure;
    int m_errorCount = 0;
};

} // namespace inkwright
