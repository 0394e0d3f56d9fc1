#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvonel {

// The counts a command shows while it runs (the window's count labels).
enum class Count {
    SkimLines,     // lines of skim.txt
    SpotLines,     // lines of the spot file, header included
    Matches,       // kept spot lines
    VkLines,       // distinct lines of basicVKinfo.txt
    CountryLines,  // lines of ctybasic.txt
};

// What a long command tells its front end: log lines, counts and progress. The
// window shows them in its memo, labels and progress bar; the command line prints
// the log. Every method does nothing unless a front end wants it.
class RunReporter {
public:
    virtual ~RunReporter() = default;
    virtual void ClearLog() {}
    virtual void Log(const std::string& /*line*/) {}
    virtual void ShowCount(Count /*which*/, std::size_t /*value*/) {}
    virtual void ShowProgress(int /*percent*/) {}
    // Something the user should know that does not stop the command: the command
    // line prints "warning: " and the text on stderr, the window adds it to the
    // memo. A warning never changes the result, the exit status or any file.
    virtual void Warn(const std::string& /*text*/) {}
    // A line saying that a part of the command failed ("Download failed: ..."),
    // where the command goes on or ends with an exit status of its own: the
    // command line prints it on stderr, the window adds it to the memo like any
    // other line.
    virtual void LogError(const std::string& line) { Log(line); }
    // A download under way: what is fetched, the bytes received so far and the size
    // the server announced (0 when it announced none). The next log line ends it.
    virtual void ShowTransfer(std::string_view /*what*/, std::uint64_t /*received*/, std::uint64_t /*expected*/) {}
};

}  // namespace tarvonel
