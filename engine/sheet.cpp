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

std::string& SheetLines::NextLine() {
    if (count_ == lines_.size()) lines_.emplace_back();
    return lines_[count_++];
}

void SheetLines::Append(std::string_view line) { NextLine().assign(line); }

void SheetLines::AppendValue(std::string_view label, std::string_view number) {
    NextLine().assign(label).append(number);
    NextLine().clear();
}

}  // namespace heatload
