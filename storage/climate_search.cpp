// The search of the climate directory: by a part of the locality's or the region's name, as
// one types it, and the nearest names of a locality not found.
#include <algorithm>
#include <numeric>

#include "storage/climate_table.h"

namespace heatload {
namespace {

// One code point of UTF-8 from the front of `text`; a byte that begins none reads as U+FFFD.
char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    if (length == 0 || length > text.size()) {
        text.remove_prefix(1);
        return U'\uFFFD';
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            text.remove_prefix(1);
            return U'\uFFFD';
        }
        code = (code << 6) | (next & 0x3F);
    }
    text.remove_prefix(length);
    return code;
}

// Lower case of the Latin and Russian letters, ё and Ё read as е: what the directory's names
// and a query are compared by.
char32_t Folded(char32_t code) {
    if (code >= U'A' && code <= U'Z') return code + 0x20;
    if (code >= U'А' && code <= U'Я') return code + 0x20;
    if (code == U'Ё' || code == U'ё') return U'е';
    return code;
}

// The edits that turn one name into the other (Levenshtein), in one row of memory.
std::size_t EditDistance(const std::u32string& a, const std::u32string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::u32string FoldedForSearch(std::string_view text) {
    std::u32string folded;
    folded.reserve(text.size());
    while (!text.empty()) folded += Folded(TakeCodePoint(text));
    return folded;
}

std::vector<std::size_t> ClimateDirectory::Search(std::string_view query) const {
    const std::u32string key = FoldedForSearch(query);
    std::vector<std::size_t> beginning, holding, ofRegion;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const std::size_t at = localityKeys_[r].find(key);
        if (at == 0) {
            beginning.push_back(r);
        } else if (at != std::u32string::npos) {
            holding.push_back(r);
        } else if (regionKeys_[r].find(key) != std::u32string::npos) {
            ofRegion.push_back(r);
        }
    }
    beginning.insert(beginning.end(), holding.begin(), holding.end());
    beginning.insert(beginning.end(), ofRegion.begin(), ofRegion.end());
    return beginning;
}

std::vector<std::size_t> ClimateDirectory::Find(std::string_view locality,
                                                std::string_view region) const {
    const std::u32string name = FoldedForSearch(locality), area = FoldedForSearch(region);
    std::vector<std::size_t> found;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (localityKeys_[r] == name && (area.empty() || regionKeys_[r] == area))
            found.push_back(r);
    }
    return found;
}

std::vector<std::size_t> ClimateDirectory::Nearest(std::string_view name, std::size_t count) const {
    const std::u32string key = FoldedForSearch(name);
    std::vector<std::pair<std::size_t, std::size_t>> distances;  // distance, row
    distances.reserve(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        distances.emplace_back(EditDistance(key, localityKeys_[r]), r);
    }
    const std::size_t kept = std::min(count, distances.size());
    std::partial_sort(distances.begin(), distances.begin() + static_cast<std::ptrdiff_t>(kept),
                      distances.end());
    std::vector<std::size_t> nearest;
    for (std::size_t i = 0; i < kept; ++i) nearest.push_back(distances[i].second);
    return nearest;
}

}  // namespace heatload
