/*
 * Decides whether a download may write to a path, first by the type of what is there and then,
 * outside Windows, by where the path really leads.
 */
#include "download_place.h"

#include <string>
#include <system_error>

#include "common/path_text.h"

namespace tarvonel {

namespace fs = std::filesystem;

std::string TargetProblem(const fs::path& target) {
    const std::string cannot = "cannot write " + PathText(target) + ": ";
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    // Links are followed, so a link to a folder is refused as a folder. A failed lookup other than
    // not found lands in default and is refused too.
    switch (status.type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular:
            break;
        case fs::file_type::directory:
            return cannot + "it is a folder, not a file";
        case fs::file_type::character:
        case fs::file_type::block:
            return cannot + "it is a device, not a file";
        case fs::file_type::fifo:
            return cannot + "it is a named pipe, not a file";
        case fs::file_type::socket:
            return cannot + "it is a socket, not a file";
        default:
            return cannot + "it is not a regular file";
    }
#ifndef _WIN32
    // Links and ".." resolved, as far as the path exists.
    const fs::path real = fs::weakly_canonical(fs::absolute(target, ec), ec);
    if (!ec && real.has_root_directory()) {
        auto name = real.begin();  // the root
        // Whole path components are compared: /dev/shm/a.zip is refused, /device/a.zip passes.
        if (++name != real.end() && *name == "dev") return cannot + "it is in /dev, where the system keeps its devices";
    }
#endif
    return {};
}

}  // namespace tarvonel
