// Reading a daily zip: every csv member found and inflated to its end, or a
// one-line error; never a crash, whatever the bytes.

#include <vector>

#include "fuzz_support.h"
#include "spotinput/spot_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvonel;
    const auto& folder = fuzz::FreshScratchFolder();
    fuzz::WriteBytes(folder / "day.zip", fuzz::AsText(data, size));
    fuzz::IgnoringAppErrors([&] {
        std::vector<char> buffer(4096);
        for (const SpotInput& input : ExpandSpotInput(folder / "day.zip")) {
            const auto source = OpenSpotInput(input);
            while (source->Read(buffer.data(), buffer.size()) != 0) {
            }
        }
    });
    return 0;
}
