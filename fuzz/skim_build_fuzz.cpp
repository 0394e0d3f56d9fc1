// The skim.txt build. The input holds skimmers.txt, then optionally calls.txt and
// basicVKinfo.txt, separated by "----8<----" lines.

#include "fuzz_support.h"
#include "refdata/skim_build.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvonel;
    static constexpr const char* kFiles[] = {"skimmers.txt", "calls.txt", "basicVKinfo.txt"};
    const auto& folder = fuzz::FreshScratchFolder();
    const auto parts = fuzz::SplitParts(fuzz::AsText(data, size), std::size(kFiles));
    for (std::size_t i = 0; i < parts.size(); ++i) fuzz::WriteBytes(folder / kFiles[i], parts[i]);

    RunReporter quiet;
    fuzz::IgnoringAppErrors([&] { BuildSkimFile(folder, "QZ7RLM", "JN97", quiet); });
    return 0;
}
