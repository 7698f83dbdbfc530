#pragma once

#include <exception>

#include "engine/failure.h"
#include "ui/desktop_dialogs.h"

class QWidget;

namespace heatload {

// The top-level handler every action of the windows runs in: a failure abandons the action,
// its message and a full stop appear in the error box, and the program goes on. Nothing
// escapes into the Qt event loop.
// Returns whether the action completed.
template <typename Action>
bool RunGuarded(Dialogs& dialogs, QWidget* parent, Action&& action) {
    try {
        action();
        return true;
    } catch (const Failure& failure) {
        dialogs.ShowError(parent, QString::fromStdString(ErrorBoxText(failure)));
    } catch (const std::exception& error) {
        dialogs.ShowError(parent, QString::fromStdString(error.what()) + QLatin1Char('.'));
    }
    return false;
}

}  // namespace heatload
