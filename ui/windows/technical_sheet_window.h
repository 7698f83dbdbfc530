#pragma once

// The technical sheet window TFormZimbroTEMP.

#include <QMainWindow>

#include "engine/technical_sheet.h"

class QPlainTextEdit;

namespace heatload {

// The technical sheet window: the coefficients of the last run as editable plain text.
// It is the engine's technical sheet: the run clears it and appends its lines. Closing it
// (or Escape, Ctrl+W) only hides it.
class TFormZimbroTEMP final : public QMainWindow, public TechnicalSheet {
    Q_OBJECT

  public:
    explicit TFormZimbroTEMP(QWidget* parent = nullptr);

    void Clear() override;
    void Append(std::string_view line) override;

    QPlainTextEdit* Memo1() const { return memo1_; }

  private:
    QPlainTextEdit* memo1_;
};

}  // namespace heatload
