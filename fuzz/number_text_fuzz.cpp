// Feeds arbitrary texts to the number conversions: nothing may crash or reach undefined
// behaviour, and a written number must read back to the same text.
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
    heatload::Extended value;
    try {
        value = heatload::ReadNumber(text);
    } catch (const heatload::Failure&) {
        return 0;
    }
    const std::string written = heatload::WriteNumber(value);
    if (written.size() > heatload::kMaxNumberTextLength) std::abort();
    if (heatload::WriteNumber(heatload::ReadNumber(written)) != written) std::abort();
    try {
        (void)heatload::ReadDouble(text);
    } catch (const heatload::Failure&) {
    }
    return 0;
}
