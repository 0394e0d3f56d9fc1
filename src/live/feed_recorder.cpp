/*
 * Appends archive lines to one open day file at a time. Write takes the day from the line's date
 * field and calls Open when that day differs from the current one or no file is open. Open settles
 * whether the path may be used, creates the file or trims its unfinished end, and leaves it ready
 * for appending. Failures are thrown to the caller of Write.
 */
#include "feed_recorder.h"

#include <cerrno>
#include <fstream>

#include "common/app_error.h"
#include "common/extract_field.h"
#include "common/path_text.h"
#include "common/utc_time.h"
#include "live/feed_line.h"

namespace tarvonel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarkerText = "This day file was written by tarvonel-cli record.\n";

// "20170717" of "2017-07-17 13:05:00", or empty.
std::string DayName(std::string_view date) {
    const std::optional<std::int64_t> time = ParseUtcTime(date);
    if (!time) return {};
    const std::string day = DayText(DayOf(*time));  // "2017-07-17"
    return day.substr(0, 4) + day.substr(5, 2) + day.substr(8, 2);
}

AppError NotRecorders(const fs::path& file) {
    return AppError("\"" + PathText(file) + "\" is an archive day not written by the recorder: it is left as it is");
}

// A recorder's file that ends inside a line loses that line: it was being written
// when the recorder stopped.
void DropHalfLine(const fs::path& file) {
    const std::uintmax_t size = fs::file_size(file);
    if (size == 0) return;
    std::ifstream in(file, std::ios::binary);
    std::uintmax_t keep = size;
    char c = 0;
    // Walks back a byte at a time until keep is the length up to and including the last line end:
    // a file of 5 bytes whose third is the line end is cut to 3.
    while (keep > 0) {
        in.seekg(static_cast<std::streamoff>(keep - 1));
        in.get(c);
        if (c == '\n') break;
        --keep;
    }
    in.close();
    if (keep != size) fs::resize_file(file, keep);
}

}  // namespace

FeedRecorder::FeedRecorder(fs::path folder) : folder_(std::move(folder)) {}

fs::path FeedRecorder::MarkerOf(const fs::path& dayFile) {
    fs::path marker = dayFile;
    marker += ".recorder";
    return marker;
}

void FeedRecorder::Open(const std::string& dayName) {
    // Closed first, so if a step below throws before a new file is open, file_ stays empty and the
    // next Write comes back here even for the same day.
    file_.reset();
    std::error_code ignored;
    fs::create_directories(folder_, ignored);  // a missing folder is made; a failure shows at the file
    const fs::path path = folder_ / (dayName + ".csv");
    const fs::path marker = MarkerOf(path);
    // symlink_status looks at the link itself, so a link that leads nowhere also counts as
    // existing.
    const bool exists = fs::exists(fs::symlink_status(path));
    if (exists && !fs::exists(fs::symlink_status(marker))) throw NotRecorders(path);
    if (fs::is_symlink(path) || fs::is_symlink(marker)) throw NotRecorders(path);
    if (!exists) {
        // A marker without its day file, as a stop between the two creations leaves it, is kept
        // and used.
        if (!fs::exists(fs::symlink_status(marker))) {
            FileHandle mark = CreateNewFile(marker);
            if (!mark) throw CannotCreateFile(PathText(marker), LastSystemErrorText());
            std::fwrite(kMarkerText.data(), 1, kMarkerText.size(), mark.get());
        }
        file_ = CreateNewFile(path);
        if (!file_) throw CannotCreateFile(PathText(path), LastSystemErrorText());
        const std::string header = std::string(kArchiveHeader) + "\n";
        std::fwrite(header.data(), 1, header.size(), file_.get());
    } else {
        DropHalfLine(path);
        file_.reset(OpenFile(path, "ab"));
        if (!file_) throw CannotOpenFile(PathText(path), LastSystemErrorText());
    }
    std::fflush(file_.get());
    day_ = dayName;
    path_ = path;
}

void FeedRecorder::Write(std::string_view line) {
    const std::string dayName = DayName(ExtractFieldView(line, ',', 11));
    if (dayName.empty()) return;
    if (dayName != day_ || !file_) Open(dayName);
    std::string text(line);
    text += "\n";  // as the archive ends its lines
    // The flush is part of the test, as fwrite may only have filled the buffer; a line is counted
    // once both succeed.
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() || std::fflush(file_.get()) != 0)
        throw AppError("Cannot write to \"" + PathText(path_) + "\". " + LastSystemErrorText());
    ++written_;
}

}  // namespace tarvonel
