#pragma once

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
};

// Appends the label immediately followed by the value's number text, then an empty line.
void LogValue(TechnicalSheet& sheet, std::string_view label, Extended value);

// The sheet without a window.
class SheetLines final : public TechnicalSheet {
public:
    void Clear() override { lines_.clear(); }
    void Append(std::string_view line) override { lines_.emplace_back(line); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace heatload
