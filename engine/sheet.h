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
    // A logged coefficient: its label and number text as one line, then an empty line.
    virtual void AppendValue(std::string_view label, std::string_view number);
};

// Appends the label immediately followed by the value's number text, then an empty line.
void LogValue(TechnicalSheet& sheet, std::string_view label, Extended value);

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
