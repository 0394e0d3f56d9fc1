#include "day_zip_check.h"

#include <cstdio>
#include <string_view>

#include "common/platform_file.h"

namespace tarvonel {

namespace {

constexpr std::string_view kZipSignature("PK\x03\x04", 4);

}  // namespace

std::string DayZipProblem(const std::filesystem::path& body) {
    const FileHandle file(OpenFile(body, "rb"));
    char head[4] = {};
    if (!file || std::fread(head, 1, sizeof head, file.get()) != sizeof head ||
        std::string_view(head, sizeof head) != kZipSignature) {
        return "the server sent no zip file";
    }
    return {};
}

}  // namespace tarvonel
