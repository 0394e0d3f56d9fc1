#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/file_writer.h"
#include "spotconv/checkpoint_file.h"
#include "spotconv/spot_road.h"

namespace tarvonel {

// The converted form of a kept spot line: its date rewritten wherever it stands,
// then "," and the partner's bearing when one was found; no line end.
std::string ConvertedLine(const KeptSpot& spot);

// The converted lines of one input, streamed as they come to `output` (a file that
// takes its target's place only when its owner commits it), CR LF after each line,
// the last one too. After every tenth kept line the new lines also go to the
// checkpoint, so it always holds exactly the first 10 x k lines of this input (a
// checkpoint shared by inputs read one after another starts over with each), and
// `onCheckpoint` learns the count. Finish puts the output on the disk and closes it.
class ConvertedText : public SpotSink {
public:
    // The lines kept so far, and the bytes of the input read when the last was found.
    using CheckpointNote = std::function<void(std::size_t kept, std::uintmax_t bytesRead)>;

    ConvertedText(ReplacingFile& output, std::shared_ptr<CheckpointFile> checkpoint,
                  CheckpointNote onCheckpoint = {});

    void Keep(const KeptSpot& spot) override;
    void Finish(const ConversionCounts& counts) override;

private:
    ReplacingFile& output_;
    std::shared_ptr<CheckpointFile> checkpoint_;
    CheckpointNote onCheckpoint_;
    std::string line_;
    std::string sinceCheckpoint_;  // the lines kept since the last checkpoint
    std::size_t kept_ = 0;
};

}  // namespace tarvonel
