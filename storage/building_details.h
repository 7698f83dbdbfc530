#pragma once

// The descriptive entries of a building: name, address, customer, organisation, author, and the
// designation, stage and signatories of its documentation.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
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

// The column of a document's own entry, the one of its summary's title block: the building's
// key after "document_" ("document_name", "document_norm_controller"); only the entered
// entries have one.
std::string DocumentDetailKey(Detail detail);
std::optional<Detail> DocumentDetailFromKey(std::string_view key);

// A document's own entries, which title its summary: the object the buildings make up (a
// district, a quarter), its address, and the rest a building's title block has. Empty ones
// leave the summary its defaults, the document's file name and the first building's entries.
class DocumentDetails {
  public:
    // The entered entries only: the climate's source is a building's, empty here and never set.
    std::string_view Text(Detail detail) const;
    void SetText(Detail detail, std::string_view text);
    bool Empty() const;
    bool operator==(const DocumentDetails&) const = default;

  private:
    std::array<std::string, kEnteredDetailCount> texts_;
};

}  // namespace heatload
