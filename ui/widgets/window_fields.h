#pragma once

// One window's controls as the engine's field access.

#include <array>
#include <string>

#include "engine/fields.h"

class QWidget;

namespace heatload {

// The fields of one window as the engine reaches them: each control registers here as the
// window creates it, and the engine reads and writes their texts through FieldAccess.
class WindowFields final : public FieldAccess {
  public:
    // Registers the line edit or drop-down list that shows the field.
    void Add(Field field, QWidget* control);
    // The control of a field of this window; a Failure for any other field.
    QWidget* Control(Field field) const;

    std::string_view FieldText(Field field) const override;
    void SetFieldText(Field field, std::string_view text) override;
    int SelectedIndex(Field field) const override;

  private:
    std::array<QWidget*, kFieldCount> controls_{};
    mutable std::array<std::string, kFieldCount> texts_;  // UTF-8 copies FieldText hands out
};

}  // namespace heatload
