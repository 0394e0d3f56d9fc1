#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

namespace tarvonel::shell {

// The core works on 8-bit text in the system's code page and on std::filesystem
// paths; the window on QString. These are the only crossings between the two.

inline std::string ToText(const QString& text) { return text.toLocal8Bit().toStdString(); }

inline QString FromText(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::filesystem::path ToPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

inline QString FromPath(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

}  // namespace tarvonel::shell
