#include "run_program.h"

#include <cstdlib>
#include <cstring>

#include "test_support.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace tarvonel::test {

namespace {

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32
// A name cmd.exe reads itself (the program, the folder, a redirection target):
// Windows names hold no '"'.
std::string QuoteName(const std::filesystem::path& path) {
    std::string quoted = "\"";  // appended, not "literal" + string: GCC 12 warns falsely (-Wrestrict) on that
    quoted += Utf8(path);
    return quoted + '"';
}

// One argument as the program's C runtime splits the command line (a '"' is \",
// backslashes before a quote doubled), then hidden from cmd.exe, which reads the
// line first: every character it treats specially gets a caret, the quotes too, so
// cmd never sees a quoted stretch and a % never expands.
std::string QuoteArgument(const std::string& text) {
    std::string runtime = "\"";
    std::size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
        } else {
            if (c == '"') runtime.append(backslashes + 1, '\\');
            backslashes = 0;
        }
        runtime += c;
    }
    runtime.append(backslashes, '\\');
    runtime += '"';

    std::string line;
    for (char c : runtime) {
        if (std::strchr("\"%&|<>^()!", c) != nullptr) line += '^';
        line += c;
    }
    return line;
}

int RunCommand(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
    return _wsystem(wide.c_str());
}

// Console programs write CR LF on Windows; the tests expect the lines alone.
std::string WithoutCarriageReturns(std::string text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lines += text[i];
    }
    return lines;
}
#else
std::string QuoteArgument(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string QuoteName(const std::filesystem::path& path) { return QuoteArgument(Utf8(path)); }

int RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string WithoutCarriageReturns(std::string text) { return text; }
#endif

}  // namespace

ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder) {
    TempDir capture;
#ifdef _WIN32
    std::string command = "cd /d ";  // /d: the folder may be on another drive
#else
    std::string command = "cd ";
#endif
    command += QuoteName(folder) + " && " + QuoteName(program);
    for (const std::string& arg : args) command += ' ' + QuoteArgument(arg);
    command += " > " + QuoteName(capture / "out") + " 2> " + QuoteName(capture / "err");
    ProgramResult result;
    result.exitCode = RunCommand(command);
    result.out = WithoutCarriageReturns(ReadFile(capture / "out"));
    result.err = WithoutCarriageReturns(ReadFile(capture / "err"));
    return result;
}

}  // namespace tarvonel::test
