// The descriptive entries of a building and the columns that carry them.
#include "storage/building_details.h"

#include <array>

namespace heatload {
namespace {

// Joined before a detail's key to name the document's own column of that entry, and stripped again
// by DocumentDetailFromKey.
constexpr std::string_view kDocumentPrefix = "document_";

// The stages of design a sheet names: none yet, "П" (проектная документация) or "Р" (рабочая).
constexpr std::string_view kStages[] = {"", "П", "Р"};

// InfoOf indexes this table by IndexOf(detail), so its rows must keep the enum's order: Stage is
// enum value 6 and row 6. The ten entered entries come first and the three climate ones last,
// which is what lets EnteredDetails and ClimateDetails split it at kEnteredDetailCount.
constexpr std::array<DetailInfo, kDetailCount> kDetails = {{
    {Detail::Name, "name", "Наименование здания"},
    {Detail::Address, "address", "Адрес"},
    {Detail::Customer, "customer", "Заказчик"},
    {Detail::Organisation, "organisation", "Проектная организация"},
    {Detail::Author, "author", "Исполнитель"},
    {Detail::Designation, "designation", "Обозначение (шифр)"},
    {Detail::Stage, "stage", "Стадия", kStages},
    {Detail::Checker, "checker", "Проверил"},
    {Detail::NormController, "norm_controller", "Нормоконтроль"},
    {Detail::Approver, "approver", "Утвердил"},
    {Detail::ClimateLocality, "climate_locality", "Климат: населенный пункт"},
    {Detail::ClimateRegion, "climate_region", "Климат: субъект РФ"},
    {Detail::ClimateSource, "climate_source", "Климат: источник"},
}};

}  // namespace

std::span<const DetailInfo> AllDetails() { return kDetails; }

std::span<const DetailInfo> EnteredDetails() {
    return std::span<const DetailInfo>(kDetails).first(kEnteredDetailCount);
}

// The three entries from ClimateLocality to ClimateSource.
std::span<const DetailInfo> ClimateDetails() {
    return std::span<const DetailInfo>(kDetails).subspan(kEnteredDetailCount);
}

const DetailInfo& InfoOf(Detail detail) { return kDetails[IndexOf(detail)]; }

// A linear pass over the thirteen rows. Keys are compared exactly, so an unknown, empty or
// differently cased key gives nullopt.
std::optional<Detail> DetailFromKey(std::string_view key) {
    for (const DetailInfo& info : kDetails) {
        if (info.key == key) return info.detail;
    }
    return std::nullopt;
}

// Only the entered entries have a slot in texts_, so a climate entry always reads as empty here.
std::string_view DocumentDetails::Text(Detail detail) const {
    return IndexOf(detail) < kEnteredDetailCount ? std::string_view(texts_[IndexOf(detail)])
                                                 : std::string_view();
}

// A NUL is dropped, as from a building's texts: no file of buildings can hold one.
void DocumentDetails::SetText(Detail detail, std::string_view text) {
    // A climate entry is ignored without a word, since there is nowhere to keep it.
    if (IndexOf(detail) >= kEnteredDetailCount) return;
    std::string& kept = texts_[IndexOf(detail)];
    kept = text;
    std::erase(kept, '\0');
}

bool DocumentDetails::Empty() const {
    for (const std::string& text : texts_) {
        if (!text.empty()) return false;
    }
    return true;
}

// For example, NormController gives "document_" + "norm_controller" = "document_norm_controller".
std::string DocumentDetailKey(Detail detail) {
    return std::string(kDocumentPrefix) + std::string(InfoOf(detail).key);
}

std::optional<Detail> DocumentDetailFromKey(std::string_view key) {
    if (!key.starts_with(kDocumentPrefix)) return std::nullopt;
    const std::optional<Detail> detail = DetailFromKey(key.substr(kDocumentPrefix.size()));
    // The prefix alone is not enough: "document_climate_source" finds ClimateSource at index 12,
    // which is not below 10, so it gives nullopt.
    if (!detail || IndexOf(*detail) >= kEnteredDetailCount) return std::nullopt;
    return detail;
}

}  // namespace heatload
