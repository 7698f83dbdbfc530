/*
 * Gives the technical sheet its default value line and two concrete sheets. LogValue formats a
 * number into a stack buffer and hands label and text separately to AppendValue, so an override
 * can keep the number alone. CoefficientValues keeps the first kCount number texts of a run and
 * forwards every call to an optional sheet. SheetLines stores lines in buffers it reuses across
 * runs.
 */
#include "sheet.h"

#include "number_text.h"

namespace heatload {

void TechnicalSheet::AppendValue(std::string_view label, std::string_view number) {
    std::string line;
    line.reserve(label.size() + number.size());
    line.append(label).append(number);
    Append(line);
    Append("");
}

void LogValue(TechnicalSheet& sheet, std::string_view label, Extended value) {
    char number[kMaxNumberTextLength];
    sheet.AppendValue(label, std::string_view(number, WriteNumberTo(value, number)));
}

void CoefficientValues::Clear() {
    count_ = 0;
    if (forward_ != nullptr) forward_->Clear();
}

void CoefficientValues::Append(std::string_view line) {
    if (forward_ != nullptr) forward_->Append(line);
}

void CoefficientValues::AppendValue(std::string_view label, std::string_view number) {
    // Values past kCount are dropped here but still forwarded, and Clear resets the count so the
    // next run refills from slot zero.
    if (count_ < values_.size()) values_[count_++].assign(number);
    if (forward_ != nullptr) forward_->AppendValue(label, number);
}

std::string_view CoefficientValues::Value(std::size_t i) const {
    return i < count_ ? std::string_view(values_[i]) : std::string_view();
}

std::string& SheetLines::NextLine() {
    // The vector grows only when every kept buffer is in use, so after Clear the old strings are
    // overwritten in place.
    if (count_ == lines_.size()) lines_.emplace_back();
    return lines_[count_++];
}

void SheetLines::Append(std::string_view line) { NextLine().assign(line); }

void SheetLines::AppendValue(std::string_view label, std::string_view number) {
    NextLine().assign(label).append(number);
    NextLine().clear();
}

}  // namespace heatload
