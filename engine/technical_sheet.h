#pragma once

// The technical sheet: the coefficients a run logs, and the sheet's lines.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fpu.h"

namespace heatload {

// The coefficients the run logs to the technical sheet, in the order it logs them.
enum class Coefficient { Alpha, Qo, Qv, Kir, Ktp, Beta };
inline constexpr std::size_t kCoefficientCount = static_cast<std::size_t>(Coefficient::Beta) + 1;

struct CoefficientInfo {
    Coefficient coefficient;
    std::string_view key;    // the column of the batch files: "alpha", "q_o" …
    std::string_view label;  // the technical sheet's label; its trailing blanks belong to it
};
std::span<const CoefficientInfo> AllCoefficients();
const CoefficientInfo& InfoOf(Coefficient coefficient);

// The technical sheet: the ordered lines that list the coefficients of the last run.
// The engine only clears it and appends to it; the technical sheet window implements it.
class TechnicalSheet {
  public:
    virtual ~TechnicalSheet() = default;
    virtual void Clear() = 0;
    virtual void Append(std::string_view line) = 0;
    // A logged coefficient: its label and number text as one line, then an empty line.
    virtual void AppendValue(std::string_view label, std::string_view number);
};

// Appends the coefficient's label immediately followed by the value's number text, then an
// empty line.
void LogValue(TechnicalSheet& sheet, Coefficient coefficient, Extended value);

// Keeps the number texts of the logged coefficients and passes every line on to another
// sheet, if given.
class CoefficientValues final : public TechnicalSheet {
  public:
    explicit CoefficientValues(TechnicalSheet* forward = nullptr) : forward_(forward) {}
    // The sheet the lines go on to from now on.
    void Forward(TechnicalSheet* forward) { forward_ = forward; }

    void Clear() override;
    void Append(std::string_view line) override;
    void AppendValue(std::string_view label, std::string_view number) override;
    // The logged value, or the empty text when the run stopped before logging it.
    std::string_view Value(Coefficient coefficient) const;

  private:
    TechnicalSheet* forward_;
    std::array<std::string, kCoefficientCount> values_;
    std::size_t count_ = 0;
};

// The sheet without a window. Clearing keeps the line buffers for the next run.
class SheetLines final : public TechnicalSheet {
  public:
    void Clear() override { count_ = 0; }
    void Append(std::string_view line) override;
    void AppendValue(std::string_view label, std::string_view number) override;
    std::vector<std::string> Lines() const { return {lines_.begin(), lines_.begin() + count_}; }

  private:
    std::string& NextLine();

    std::vector<std::string> lines_;
    std::size_t count_ = 0;
};

}  // namespace heatload
