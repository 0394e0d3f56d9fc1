#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

namespace tarvonel::shell {

// The core works on UTF-8 text (paths become text through PathText) and on
// std::filesystem paths; the window on QString. These are the only crossings
// between the two. UTF-8, not the local code page: a Windows code page cannot hold
// every name a path may carry.

inline std::string ToText(const QString& text) { return text.toUtf8().toStdString(); }

inline QString FromText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::filesystem::path ToPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

inline QString FromPath(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

}  // namespace tarvonel::shell
