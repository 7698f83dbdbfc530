#pragma once

// The top-level handler that turns a failure into the error box.

#include <QString>
#include <exception>
#include <optional>

#include "engine/failure.h"
#include "report/utf8.h"
#include "storage/system_cause.h"
#include "ui/widgets/dialogs.h"

class QWidget;

namespace heatload {

// What the error box says of a failure: its message with a full stop, and where it happened.
struct FailureText {
    QString message;
    QString context;
    QString reason;  // a stopped run's reason in Russian, for the status bar
};

// Runs an action; returns what the error box says of the failure that abandoned it, or
// nothing when it completed. Nothing escapes into the Qt event loop.
template <typename Action>
std::optional<FailureText> FailureOf(Action&& action) {
    try {
        action();
        return std::nullopt;
    } catch (const Failure& failure) {
        return FailureText{FromUtf8(ErrorBoxText(failure)), FromUtf8(failure.Context()),
                           FromUtf8(failure.Reason())};
    } catch (const std::exception& error) {
        // Not a failure of the data but of the program itself, such as memory running out.
        const QString problem = FromUtf8(InternalProblem(error));
        return FailureText{problem.left(1).toUpper() + problem.mid(1) + QLatin1Char('.'), {}, {}};
    }
}

// The top-level handler every action of the windows runs in: a failure abandons the action,
// its message and a full stop appear in the error box, and the program goes on.
// Returns whether the action completed.
template <typename Action>
bool RunGuarded(Dialogs& dialogs, QWidget* parent, Action&& action) {
    const std::optional<FailureText> failure = FailureOf(action);
    if (failure) dialogs.ShowError(parent, failure->message, failure->context);
    return !failure;
}

}  // namespace heatload
