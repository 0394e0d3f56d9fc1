// ctybasic.txt from the real cty.dat (about 29,000 aliases): the whole conversion
// beside a bare line-by-line read of the same file, so the ratio shows what the
// rules and the sorted table cost over reading. Target: well under 50 ms.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "common/lf_line_reader.h"
#include "refdata/cty_convert.h"

namespace {

namespace fs = std::filesystem;

fs::path g_dataFolder;

void BM_ReadCtyLines(benchmark::State& state) {
    for (auto _ : state) {
        tarvonel::LfLineReader reader(g_dataFolder / "cty.dat");
        std::size_t lines = 0;
        while (!reader.AtEnd()) {
            benchmark::DoNotOptimize(reader.ReadLine());
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
}

void BM_ConvertCtyFile(benchmark::State& state) {
    std::size_t written = 0;
    for (auto _ : state) written = tarvonel::ConvertCtyFile(g_dataFolder);
    state.counters["lines"] = static_cast<double>(written);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path realCty = fs::path(TARVONEL_REAL_DATA) / "cty.dat";
    if (!fs::exists(realCty)) {
        std::printf("cty_convert_bench: skipped, real data cty.dat not found under %s\n", TARVONEL_REAL_DATA);
        return 0;
    }
    g_dataFolder = fs::temp_directory_path() / ("tarvonel-bench-" + std::to_string(std::random_device()()));
    fs::create_directories(g_dataFolder);
    fs::copy_file(realCty, g_dataFolder / "cty.dat");

    benchmark::RegisterBenchmark("ReadCtyLines", BM_ReadCtyLines)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ConvertCtyFile", BM_ConvertCtyFile)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::error_code ec;
    fs::remove_all(g_dataFolder, ec);
    return 0;
}
