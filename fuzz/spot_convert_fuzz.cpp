// The conversion run over arbitrary spot-file bytes, with small fixed tables.

#include "fuzz_support.h"
#include "spotconv/process_spot_file.h"

namespace {

// Each row ends in CRLF, and the third has an empty last field, so the fixed table itself carries
// an incomplete entry.
constexpr std::string_view kSkim = "QZ1ABC,AA00,050\r\nQZ9,BB11,270\r\nQ,CC22,\r\n";
constexpr std::string_view kCountry = "QY,Otherland,AS {30.00^-100.00}\r\nQZ,Testland,EU {50.00^-10.00}\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvonel;
    const auto& folder = fuzz::FreshScratchFolder();
    fuzz::WriteBytes(folder / "skim.txt", kSkim);
    fuzz::WriteBytes(folder / "ctybasic.txt", kCountry);
    // Only this file takes the fuzzer's bytes; the two tables have the same content on each call.
    fuzz::WriteBytes(folder / "spots.csv", fuzz::AsText(data, size));

    const SpotRun run{folder / "spots.csv", "QZ7RLM", "JN97", folder, folder / "temp.txt"};
    LineList skimList(LineList::Order::Sorted);
    RunReporter quiet;
    fuzz::IgnoringAppErrors([&] { ProcessSpotFile(run, skimList, quiet); });
    return 0;
}
