#include "converted_text.h"

#include "spotconv/date_rewrite.h"

namespace tarvonel {

namespace {
constexpr std::size_t kCheckpointEvery = 10;
}

std::string ConvertedLine(const KeptSpot& spot) {
    std::string line = RewriteSpotDate(spot.line);
    if (!spot.fix.bearing.empty()) {
        line += ',';
        line += spot.fix.bearing;
    }
    return line;
}

ConvertedText::ConvertedText(ReplacingFile& output, std::shared_ptr<CheckpointFile> checkpoint,
                             CheckpointNote onCheckpoint)
    : output_(output), checkpoint_(std::move(checkpoint)), onCheckpoint_(std::move(onCheckpoint)) {
    if (checkpoint_) checkpoint_->StartOver();
}

void ConvertedText::Keep(const KeptSpot& spot) {
    line_ = ConvertedLine(spot);
    line_ += "\r\n";
    output_.Write(line_);
    if (checkpoint_) sinceCheckpoint_ += line_;
    if (++kept_ % kCheckpointEvery != 0) return;
    if (onCheckpoint_) onCheckpoint_(kept_, spot.bytesRead);
    if (checkpoint_) {
        // Only the new lines are appended: the file then holds exactly what a full
        // rewrite of the output so far would give.
        checkpoint_->Append(sinceCheckpoint_);
        sinceCheckpoint_.clear();
    }
}

void ConvertedText::Finish(const ConversionCounts& /*counts*/) { output_.Close(); }

}  // namespace tarvonel
