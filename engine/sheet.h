#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fpu.h"

namespace heatload {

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

// Appends the label immediately followed by the value's number text, then an empty line.
void LogValue(TechnicalSheet& sheet, std::string_view label, Extended value);

// Keeps the number texts of the logged coefficients (α, q_o, q_v, K_ir, K_tp, β, in the
// order the run logs them) and passes every line on to another sheet, if given.
class CoefficientValues final : public TechnicalSheet {
public:
    static constexpr std::size_t kCount = 6;
    explicit CoefficientValues(TechnicalSheet* forward = nullptr) : forward_(forward) {}

    void Clear() override;
    void Append(std::string_view line) override;
    void AppendValue(std::string_view label, std::string_view number) override;
    // The i-th logged value, or the empty text when the run stopped before logging it.
    std::string_view Value(std::size_t i) const;

private:
    TechnicalSheet* forward_;
    std::array<std::string, kCount> values_;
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
