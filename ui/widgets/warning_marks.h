#pragma once

// The warning marks of one window's fields: an icon at the end of each field a check flags,
// with the messages as its tooltip and as the field's accessible description.

#include <QObject>
#include <array>

#include "engine/fields.h"

class QAction;
class QLineEdit;

namespace heatload {

class InputWarnings;
class WindowFields;

class WarningMarks final : public QObject {
    Q_OBJECT

  public:
    // Marks for the typed numeric fields of `window`, kept by `fields`.
    WarningMarks(const WindowFields& fields, Window window, QObject* parent);

    void Show(const InputWarnings& warnings);

  private:
    struct Mark {
        QLineEdit* field = nullptr;
        QAction* icon = nullptr;
    };
    std::array<Mark, kFieldCount> marks_{};
};

}  // namespace heatload
