#pragma once

// The descriptive entries of a building: name, address, customer, organisation, author, and the
// designation, stage and signatories of its documentation.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace heatload {

// The entries that describe a building rather than feed its calculation: its name, the title
// block of its report, and the designation, stage and signatories its sheets of design
// documentation carry. Files of buildings carry them beside the fields, and the batch copies
// them from its input to its output.
enum class Detail {
    Name,
    Address,
    Customer,
    Organisation,
    Author,
    Designation,
    Stage,
    Checker,
    NormController,
    Approver,
    // Where the building's climate came from: the locality of the climate directory, its
    // region and the directory's edition; all empty when the climate was typed.
    ClimateLocality,
    ClimateRegion,
    ClimateSource,
};
inline constexpr std::size_t kDetailCount = 13;
// The entries typed in "Сведения об объекте…", which the result file copies through: all but
// the climate's source, which the fields it filled stand for there.
inline constexpr std::size_t kEnteredDetailCount = 10;

struct DetailInfo {
    Detail detail;
    std::string_view key;    // the column's key in a file of buildings
    std::string_view label;  // the column's Russian heading and the entry's label
    // The texts the entry is meant to take, the empty one first, for an entry chosen from a
    // few (the stage of design); empty for free text. A file may still hold any text.
    std::span<const std::string_view> choices = {};
};

// In the order of the file's columns.
std::span<const DetailInfo> AllDetails();
// The first kEnteredDetailCount of them.
std::span<const DetailInfo> EnteredDetails();
// The entries of the climate's source.
std::span<const DetailInfo> ClimateDetails();
const DetailInfo& InfoOf(Detail detail);
std::optional<Detail> DetailFromKey(std::string_view key);
inline std::size_t IndexOf(Detail detail) { return static_cast<std::size_t>(detail); }

}  // namespace heatload
