#include "app/runnumbers.h"

#include "runtime/numbers.h"
#include "runtime/numerictext.h"
#include "runtime/procedures.h"

#include <cmath>

namespace inkwright {

namespace {

namespace RunSteps = Steps::StartRenaming;

// Whether a number below one is refused.
enum class Lowest { AnyNumber, One };

// True for a number that rounds (halves to even, as the count is rounded) to less than one.
bool RoundsBelowOne(const QString& number)
{
    return std::nearbyint(ReadNumber(number, QLocale()).value_or(0.0)) < 1.0;
}

// Why an answer cannot serve: empty text when it can. A count below one would copy every
// document under its own name, so it is asked for again like a text that is no number.
QString RefusalOf(const QString& answer, const QString& name, Lowest lowest)
{
    if (!IsNumeric(answer)) {
        return QStringLiteral("Must be numeric.");
    }
    if (lowest == Lowest::One && RoundsBelowOne(answer)) {
        return QStringLiteral("%1 must be a whole number of 1 or more.").arg(name);
    }
    return {};
}

std::optional<QString> AskNumber(StepRunner& step, Dialogs& dialogs, const QString& name,
    const QString& last, const RunSteps::Question& question, Lowest lowest)
{
    for (;;) {
        std::optional<QString> answer;
        step.run(question.ask, [&] {
            answer = dialogs.inputBox({ QStringLiteral("Enter ") + name,
                QStringLiteral("Input ") + name, last.isEmpty() ? QStringLiteral("1") : last });
        });
        if (!answer) {
            return std::nullopt;
        }
        QString refusal;
        step.run(question.checkNumeric, [&] { refusal = RefusalOf(*answer, name, lowest); });
        if (refusal.isEmpty()) {
            return answer;
        }
        step.run(question.mustBeNumeric, [&] { ShowNotice(dialogs, refusal); });
    }
}

} // namespace

std::optional<RunNumbers> AskRunNumbers(
    StepRunner& step, Dialogs& dialogs, const RenameChoices& choices, const RunNumbers& last)
{
    RunNumbers numbers;
    const std::optional<QString> x = AskNumber(
        step, dialogs, QStringLiteral("X"), last.x, RunSteps::AskWordCount, Lowest::One);
    if (!x) {
        return std::nullopt;
    }
    numbers.x = *x;
    bool pageYMode = false;
    step.run(
        RunSteps::ReadRenameMode, [&] { pageYMode = choices.renameMode() == RenameMode::PageY; });
    if (pageYMode) {
        const std::optional<QString> y = AskNumber(
            step, dialogs, QStringLiteral("Y"), last.y, RunSteps::AskPageNumber, Lowest::AnyNumber);
        if (!y) {
            return std::nullopt;
        }
        numbers.y = *y;
    }
    return numbers;
}

} // namespace inkwright
