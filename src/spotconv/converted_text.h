#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "spotconv/checkpoint_file.h"
#include "spotconv/spot_conversion.h"

namespace tarvonel {

// The kept lines of one input gathered into the converted file's text, CR LF after
// each line, the last one too. After every tenth kept line the new lines go to the
// checkpoint, so it always holds exactly the first 10 x k lines of this input (a
// checkpoint shared by inputs run one after another starts over with each), and
// `onCheckpoint` learns the count. With an output path, Finish writes the text there (through a
// temp file renamed over it); without one the text waits in Text(), for a merge.
class ConvertedText : public SpotSink {
public:
    // The lines kept so far, and the bytes of the input read when the last was found.
    using CheckpointNote = std::function<void(std::size_t kept, std::uintmax_t bytesRead)>;

    ConvertedText(std::shared_ptr<CheckpointFile> checkpoint, std::optional<std::filesystem::path> output,
                  CheckpointNote onCheckpoint = {});

    void Keep(const KeptSpot& spot) override;
    void Finish(const ConversionCounts& counts) override;

    std::string& Text() { return text_; }

private:
    std::shared_ptr<CheckpointFile> checkpoint_;
    std::optional<std::filesystem::path> output_;
    CheckpointNote onCheckpoint_;
    std::string text_;
    std::size_t kept_ = 0;
    std::size_t checkpointed_ = 0;  // bytes of text already in the checkpoint
};

}  // namespace tarvonel
