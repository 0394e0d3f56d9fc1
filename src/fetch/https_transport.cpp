#include "https_transport.h"

namespace tarvonel {

HttpsTransport NoHttpsTransport() {
    // Through the same "Download failed: " line as any other failure.
    return [](const std::string&, std::FILE*, const HttpsSettings&) {
        return TransferResult{"this build has no HTTPS client", 0};
    };
}

std::string TooLongReason(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    const auto in = [ms](long long unit, const char* one, const char* many) {
        const long long count = ms / unit;
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    const std::string text = ms % 3'600'000 == 0 ? in(3'600'000, "hour", "hours")
                             : ms % 60'000 == 0  ? in(60'000, "minute", "minutes")
                             : ms % 1'000 == 0   ? in(1'000, "second", "seconds")
                                                 : std::to_string(ms) + " ms";
    return "the download took longer than its limit of " + text;
}

}  // namespace tarvonel
