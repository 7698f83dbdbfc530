// The technical sheet log: the coefficients' labels, logging a value, the sheets without a window.
#include "engine/technical_sheet.h"

#include "engine/number_text.h"

namespace heatload {
namespace {

// The table is indexed by the enum's value, so InfoOf needs each entry's position to equal its
// coefficient's value. The label's trailing blanks separate it from the number appended after it.
constexpr CoefficientInfo kCoefficients[] = {
    {Coefficient::Alpha, "alpha",
     "Поправочный коэффициент, учитывающий отличие расчетной температуры наружного воздуха для "
     "проектирования отопления to от to = -30 °С      "},
    {Coefficient::Qo, "q_o",
     "Удельная отопительная характеристика здания при to = -30 °С, ккал/м3 ч°С     "},
    {Coefficient::Qv, "q_v",
     "Удельная тепловая вентиляционная характеристика здания, ккал/м3 ч°С      "},
    {Coefficient::Kir, "K_ir", "Расчетный коэффициент инфильтрации Kи.р            "},
    {Coefficient::Ktp, "K_tp",
     "Коэффициент, учитывающий тепловые потери трубопроводами систем ГВС      "},
    {Coefficient::Beta, "beta",
     "коэффициент, учитывающий снижение средней часовой нагрузки горячего водоснабжения в "
     "неотопительный период по сравнению с нагрузкой в отопительный период         "},
};

// This is true only if entry i names the coefficient whose value is i and there is exactly one
// entry per enumerator. The assertion below evaluates it at compile time.
constexpr bool CoefficientsInEnumOrder() {
    for (std::size_t i = 0; i < std::size(kCoefficients); ++i) {
        if (static_cast<std::size_t>(kCoefficients[i].coefficient) != i) return false;
    }
    return std::size(kCoefficients) == kCoefficientCount;
}
static_assert(CoefficientsInEnumOrder());

}  // namespace

std::span<const CoefficientInfo> AllCoefficients() { return kCoefficients; }

const CoefficientInfo& InfoOf(Coefficient coefficient) {
    return kCoefficients[static_cast<std::size_t>(coefficient)];
}

// The default uses only Append, so a sheet that implements just Clear and Append still gets the
// label-and-number line followed by the empty line.
void TechnicalSheet::AppendValue(std::string_view label, std::string_view number) {
    std::string line;
    line.reserve(label.size() + number.size());
    line.append(label).append(number);
    Append(line);
    Append("");
}

void LogValue(TechnicalSheet& sheet, Coefficient coefficient, Extended value) {
    // WriteNumberTo fills the buffer and yields the text's length. The buffer lives only for this
    // call, so a sheet must copy the number before returning.
    char number[kMaxNumberTextLength];
    sheet.AppendValue(InfoOf(coefficient).label,
                      std::string_view(number, WriteNumberTo(value, number)));
}

// The stored strings keep their buffers, and count_ alone decides what Value reports.
void CoefficientValues::Clear() {
    count_ = 0;
    if (forward_ != nullptr) forward_->Clear();
}

void CoefficientValues::Append(std::string_view line) {
    if (forward_ != nullptr) forward_->Append(line);
}

void CoefficientValues::AppendValue(std::string_view label, std::string_view number) {
    // Values are kept in logging order, not looked up by label, so Value finds a coefficient only
    // when the run logs them in enum order. A value past the sixth is still forwarded but not
    // kept.
    if (count_ < values_.size()) values_[count_++].assign(number);
    if (forward_ != nullptr) forward_->AppendValue(label, number);
}

std::string_view CoefficientValues::Value(Coefficient coefficient) const {
    const auto i = static_cast<std::size_t>(coefficient);
    return i < count_ ? std::string_view(values_[i]) : std::string_view();
}

// Buffers past count_ are reused after Clear, and the list grows only when all are in use. The
// returned reference may be invalidated by the next call, which can grow the list.
std::string& SheetLines::NextLine() {
    if (count_ == lines_.size()) lines_.emplace_back();
    return lines_[count_++];
}

void SheetLines::Append(std::string_view line) { NextLine().assign(line); }

void SheetLines::AppendValue(std::string_view label, std::string_view number) {
    // The first line is filled before the second NextLine call can reallocate, and the second
    // buffer is cleared because a reused one may hold an earlier run's text.
    NextLine().assign(label).append(number);
    NextLine().clear();
}

}  // namespace heatload
