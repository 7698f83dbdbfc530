#pragma once

#include <QString>
#include <exception>
#include <optional>

#include "engine/failure.h"
#include "ui/desktop_dialogs.h"

class QWidget;

namespace heatload {

// Runs an action; returns the text of the error box for the failure that abandoned it, or
// nothing when it completed. Nothing escapes into the Qt event loop.
template <typename Action>
std::optional<QString> FailureOf(Action&& action) {
    try {
        action();
        return std::nullopt;
    } catch (const Failure& failure) {
        return QString::fromStdString(ErrorBoxText(failure));
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what()) + QLatin1Char('.');
    }
}

// The top-level handler every action of the windows runs in: a failure abandons the action,
// its message and a full stop appear in the error box, and the program goes on.
// Returns whether the action completed.
template <typename Action>
bool RunGuarded(Dialogs& dialogs, QWidget* parent, Action&& action) {
    const std::optional<QString> failure = FailureOf(action);
    if (failure) dialogs.ShowError(parent, *failure);
    return !failure;
}

}  // namespace heatload
