#pragma once

// The engine's and the batch's texts are UTF-8; Qt's are UTF-16.

#include <QString>
#include <string_view>

namespace heatload {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace heatload
