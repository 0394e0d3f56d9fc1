#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/platform_file.h"

namespace tarvonel {

// Writes every spot of the feed, as archive lines, to DIR/YYYYMMDD.csv by the UTC
// day of the line's date, with the archive's header, so that every analysis command
// reads the files as it reads archive days. A line is appended and flushed as it
// comes, so a crash loses at most the line being written; a half-written last line
// is dropped when the day's file is opened again. The file rolls over with the
// first line of a new day.
//
// The recorder knows its own files by a marker beside each, YYYYMMDD.csv.recorder,
// made (exclusively) before the file itself: a YYYYMMDD.csv without its marker is an
// archive day from elsewhere, and the recorder refuses to touch it.
class FeedRecorder {
public:
    explicit FeedRecorder(std::filesystem::path folder);

    // One archive line (13 fields, no line end); the header and lines without a
    // valid date are passed over.
    void Write(std::string_view archiveLine);
    std::uint64_t LinesWritten() const { return written_; }
    const std::filesystem::path& CurrentFile() const { return path_; }

    // The marker of a day file.
    static std::filesystem::path MarkerOf(const std::filesystem::path& dayFile);

private:
    void Open(const std::string& dayName);

    std::filesystem::path folder_;
    std::string day_;  // "20170717" of the open file
    std::filesystem::path path_;
    FileHandle file_;
    std::uint64_t written_ = 0;
};

}  // namespace tarvonel
