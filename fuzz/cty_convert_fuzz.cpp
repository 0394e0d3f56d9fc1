// cty.dat conversion over arbitrary bytes.

#include "fuzz_support.h"
#include "refdata/cty_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvonel;
    // Emptied for every input, so files left by an earlier conversion cannot change the result of
    // this one.
    const auto& folder = fuzz::FreshScratchFolder();
    fuzz::WriteBytes(folder / "cty.dat", fuzz::AsText(data, size));
    fuzz::IgnoringAppErrors([&] { ConvertCtyFile(folder); });
    return 0;
}
