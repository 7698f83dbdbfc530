#include "sheet.h"

#include "number_text.h"

namespace heatload {

void LogValue(TechnicalSheet& sheet, std::string_view label, Extended value) {
    char number[kMaxNumberTextLength];
    const std::size_t length = WriteNumberTo(value, number);
    std::string line;
    line.reserve(label.size() + length);
    line.append(label).append(number, length);
    sheet.Append(line);
    sheet.Append("");
}

}  // namespace heatload
