// Inflates the first member of a zip with each inflater of the build, from memory
// into a 1 MiB buffer as the line reader takes it, and prints the best of several
// runs of each and their ratio.
//   inflate_bench ZIP [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <zip.h>

#include "spotinput/raw_inflater.h"

namespace {

using tarvonel::RawInflater;

// ZIP_FL_COMPRESSED makes libzip hand over member 0 as the raw deflate stream, so reading the disk
// and libzip's own inflating stay out of the timings. A failed open or read ends the process here,
// so the caller gets the complete stream.
std::string RawMember(const char* path) {
    int code = 0;
    zip_t* zip = zip_open(path, ZIP_RDONLY, &code);
    if (zip == nullptr) {
        std::fprintf(stderr, "inflate_bench: cannot open %s\n", path);
        std::exit(1);
    }
    zip_stat_t stat;
    zip_stat_index(zip, 0, 0, &stat);
    zip_file_t* file = zip_fopen_index(zip, 0, ZIP_FL_COMPRESSED);
    std::string raw(stat.comp_size, '\0');
    // A member stored by another method would give the inflaters bytes that are no deflate stream,
    // and a short read would give them a cut one.
    if (stat.comp_method != ZIP_CM_DEFLATE || file == nullptr ||
        zip_fread(file, raw.data(), raw.size()) != static_cast<zip_int64_t>(raw.size())) {
        std::fprintf(stderr, "inflate_bench: the first member of %s is not a readable deflated one\n", path);
        std::exit(1);
    }
    zip_fclose(file);
    zip_discard(zip);
    return raw;
}

// Seconds for one whole inflate; the bytes given go to `size`.
double InflateOnce(std::unique_ptr<RawInflater> inflater, const std::string& raw, std::vector<char>& out,
                   std::size_t& size) {
    // The inflater is made as an argument, before this body runs, so its set-up is not timed.
    const auto start = std::chrono::steady_clock::now();
    std::size_t at = 0;
    size = 0;
    for (;;) {
        // The input goes on at `at`, but each step writes from the start of `out` again: the bytes
        // are counted and then overwritten.
        const RawInflater::Step step = inflater->Inflate(raw.data() + at, raw.size() - at, out.data(), out.size());
        at += step.taken;
        size += step.given;
        // A step that neither takes nor gives would repeat forever, for instance on a stream that
        // ends early.
        if (step.status != RawInflater::Status::Going || (step.taken == 0 && step.given == 0)) break;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: inflate_bench ZIP [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
    const std::string raw = RawMember(argv[1]);
    std::vector<char> out(1 << 20);
    struct Way {
        const char* name;
        std::unique_ptr<RawInflater> (*make)();
        // Far above a real run, so the first one replaces it.
        double best = 1e9;
    };
    std::vector<Way> ways{{"zlib", tarvonel::MakeZlibInflater}};
#if TARVONEL_ISAL
    ways.push_back({"ISA-L", tarvonel::MakeIsalInflater});
#endif
    std::size_t size = 0;
    for (int run = 0; run < runs; ++run) {
        // The ways take turns within a run, so a slow spell of the machine falls on both. Each run
        // needs a new inflater, as the old one has used up its stream.
        for (Way& way : ways) way.best = std::min(way.best, InflateOnce(way.make(), raw, out, size));
    }
    for (const Way& way : ways) {
        std::printf("inflate %-6s: %.1f ms, %.0f MB/s (%zu MB from %zu KB)\n", way.name, way.best * 1e3,
                    static_cast<double>(size) / way.best / 1e6, size >> 20, raw.size() >> 10);
    }
    if (ways.size() > 1) std::printf("ISA-L speedup  : %.2fx over zlib\n", ways[0].best / ways[1].best);
    return 0;
}
