#pragma once

#include "runtime/errorreport.h"
#include "runtime/legacyerrors.h"
#include "runtime/procedure.h"

#include <exception>
#include <optional>

namespace inkwright {

// Runs the numbered statements of one procedure under its error handler: a statement that fails
// is reported with its number, and the procedure goes on with the next statement.
class StepRunner
{
public:
    StepRunner(ErrorReporter& reporter, const Procedure& procedure)
        : m_reporter(reporter)
        , m_procedure(procedure.path())
    { }

    // Runs `statement`; returns false when it failed (and was reported).
    template<typename Body> bool run(Statement statement, Body&& body)
    {
        try {
            body();
            return true;
        } catch (const DocumentError& error) {
            report(statement, error.description(), error.code());
        } catch (const RunTimeError& error) {
            report(statement, error.description());
        } catch (const std::bad_alloc&) {
            report(statement, LegacyErrors::OutOfMemoryDescription());
        } catch (const std::exception& error) {
            report(statement, QString::fromLocal8Bit(error.what()));
        }
        return false;
    }

    int errorCount() const { return m_errorCount; }

private:
    void report(Statement statement, const QString& description,
        std::optional<DocumentErrorCode> documentError = std::nullopt)
    {
        ++m_errorCount;
        m_reporter.report({ description, m_procedure, statement.number(), documentError });
    }

    ErrorReporter& m_reporter;
    QString m_procedure;
    int m_errorCount = 0;
};

} // namespace inkwright
