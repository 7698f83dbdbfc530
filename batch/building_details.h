#pragma once

// The descriptive entries of a building: name, address, customer, organisation, author.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace heatload {

// The entries that describe a building rather than feed its calculation: its name and the
// title block of its report. Files of buildings carry them beside the fields, and the batch
// copies them from its input to its output.
enum class Detail { Name, Address, Customer, Organisation, Author };
inline constexpr std::size_t kDetailCount = 5;

struct DetailInfo {
    Detail detail;
    std::string_view key;    // the column's key in a file of buildings
    std::string_view label;  // the column's Russian heading and the entry's label
};

// In the order of the file's columns.
std::span<const DetailInfo> AllDetails();
const DetailInfo& InfoOf(Detail detail);
std::optional<Detail> DetailFromKey(std::string_view key);
inline std::size_t IndexOf(Detail detail) { return static_cast<std::size_t>(detail); }

}  // namespace heatload
