#pragma once

// The engine's and the batch's texts are UTF-8, Qt's UTF-16: every text that passes between
// them passes through this pair.

#include <QString>
#include <string>
#include <string_view>

namespace heatload {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
// Bytes are no text to convert: they stay bytes.
std::string ToUtf8(const QByteArray& bytes) = delete;

}  // namespace heatload
