#include "converted_text.h"

#include "common/file_writer.h"

namespace tarvonel {

namespace {
constexpr std::size_t kCheckpointEvery = 10;
}

ConvertedText::ConvertedText(std::shared_ptr<CheckpointFile> checkpoint, std::optional<std::filesystem::path> output,
                             CheckpointNote onCheckpoint)
    : checkpoint_(std::move(checkpoint)), output_(std::move(output)), onCheckpoint_(std::move(onCheckpoint)) {
    if (checkpoint_) checkpoint_->StartOver();
}

void ConvertedText::Keep(const KeptSpot& spot) {
    text_ += spot.line;
    text_ += "\r\n";
    if (++kept_ % kCheckpointEvery != 0) return;
    if (onCheckpoint_) onCheckpoint_(kept_, spot.bytesRead);
    if (checkpoint_) {
        // Only the new lines are appended: the file then holds exactly what a full
        // rewrite of the output so far would give.
        checkpoint_->Append(std::string_view(text_).substr(checkpointed_));
        checkpointed_ = text_.size();
    }
}

void ConvertedText::Finish(const ConversionCounts& /*counts*/) {
    if (output_) WriteFileReplacing(*output_, text_);
}

}  // namespace tarvonel
