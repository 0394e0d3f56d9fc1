#include "download_place.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <cstdio>
#include <random>
#include <system_error>

#include "common/path_text.h"

namespace tarvonel {

namespace {

namespace fs = std::filesystem;

constexpr const char* kExtension = ".download";
constexpr std::size_t kTagLength = 8;  // hex digits between the target's name and the extension
// A download takes minutes at most; a place this old belongs to a run that was killed.
constexpr auto kStaleAfter = std::chrono::hours(24);

// Only names this file gives: "<name>.<8 hex digits>.download". The target's name,
// or empty text for any other name.
std::string TargetNameOf(const std::string& name) {
    const std::string extension = kExtension;
    const std::size_t tail = 1 + kTagLength + extension.size();
    if (name.size() <= tail || name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
        return {};
    }
    const std::size_t dot = name.size() - tail;
    if (name[dot] != '.') return {};
    for (std::size_t i = dot + 1; i < dot + 1 + kTagLength; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return {};
    }
    return name.substr(0, dot);
}

// The folder of a killed run: its one file (if it got that far), then the folder.
// A folder holding anything else is not one of ours, or not only ours.
void RemoveStalePlace(const fs::path& folder, const std::string& targetName) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entry;
        if (PathText(it->path().filename()) != targetName || !it->is_regular_file(entry)) return;
    }
    if (ec) return;
    fs::remove(folder / PathFromText(targetName), ec);
    fs::remove(folder, ec);
}

}  // namespace

std::string TargetProblem(const fs::path& target) {
    const std::string cannot = "cannot write " + PathText(target) + ": ";
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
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
        if (++name != real.end() && *name == "dev") return cannot + "it is in /dev, where the system keeps its devices";
    }
#endif
    return {};
}

FileHandle CreateDownloadPlace(const fs::path& target, DownloadPlace& place, std::string& failure) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char tag[16];
        std::snprintf(tag, sizeof tag, ".%08x", static_cast<unsigned>(random()));
        place.folder = target;
        place.folder += tag;
        place.folder += kExtension;
        std::error_code ec;
        if (!fs::create_directory(place.folder, ec)) {
            if (!ec) continue;  // the name is taken: another tag
            failure = "cannot create " + PathText(place.folder) + ": " + ec.message();
            place = {};
            return nullptr;
        }
        place.file = place.folder / target.filename();
        FileHandle file = CreateNewFile(place.file);
        if (!file) {
            failure = "cannot create " + PathText(place.file) + ": " + std::generic_category().message(errno);
            RemoveDownloadPlace(place);
            place = {};
        }
        return file;
    }
    failure = "cannot create a folder beside " + PathText(target) + ": every name tried is taken";
    place = {};
    return nullptr;
}

void RemoveDownloadPlace(const DownloadPlace& place) {
    std::error_code ec;
    if (!place.file.empty()) fs::remove(place.file, ec);
    if (!place.folder.empty()) fs::remove(place.folder, ec);
}

void RemoveStaleDownloads(const fs::path& folder) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code entry;  // a file that vanished or cannot be read is no reason to stop
        const std::string targetName = TargetNameOf(PathText(it->path().filename()));
        if (targetName.empty()) continue;
        const auto written = it->last_write_time(entry);
        if (entry || now - written <= kStaleAfter) continue;
        // The entry itself, not where a link leads.
        const fs::file_status status = it->symlink_status(entry);
        if (fs::is_directory(status)) {
            RemoveStalePlace(it->path(), targetName);
        } else if (fs::is_regular_file(status)) {
            fs::remove(it->path(), entry);
        }
    }
}

}  // namespace tarvonel
