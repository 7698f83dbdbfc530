// Feeds arbitrary texts to the number conversions: nothing may crash or reach undefined
// behaviour, a written number must read back to the same text, and a text read leniently is one
// ReadNumber reads, a written number never one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/failure.h"
#include "engine/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)heatload::ReadInteger(text);
    } catch (const heatload::Failure&) {
    }
    const bool lenient = heatload::ReadsLeniently(text);
    heatload::Extended value;
    try {
        value = heatload::ReadNumber(text);
    } catch (const heatload::Failure&) {
        if (lenient) std::abort();
        return 0;
    }
    const std::string written = heatload::WriteNumber(value);
    if (written.size() > heatload::kMaxNumberTextLength) std::abort();
    if (heatload::ReadsLeniently(written)) std::abort();
    if (heatload::WriteNumber(heatload::ReadNumber(written)) != written) std::abort();
    try {
        (void)heatload::ReadDouble(text);
    } catch (const heatload::Failure&) {
    }
    return 0;
}
