#include "run_program.h"

#include <cstdlib>
#include <string>

#include "test_support.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tarvonel::test {

namespace {

std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32
// Windows starts the program directly, in `folder`, with no cmd.exe between: cmd
// would expand %NAME% inside any quoting (wine's cmd even after a caret) and needs
// `cd /d` to change drives. Only the C run time's rules for splitting a command
// line apply: each argument quoted, a '"' written \", backslashes before a quote
// doubled.
std::string QuoteArgument(const std::string& text) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
        } else {
            if (c == '"') quoted.append(backslashes + 1, '\\');
            backslashes = 0;
        }
        quoted += c;
    }
    quoted.append(backslashes, '\\');  // so that the closing quote stays a quote
    quoted += '"';
    return quoted;
}

std::wstring Wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

HANDLE CreateCapture(const std::filesystem::path& path) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

int Run(const std::filesystem::path& program, const std::vector<std::string>& args, const std::filesystem::path& folder,
        const std::filesystem::path& out, const std::filesystem::path& err, std::string& failure) {
    std::string line = QuoteArgument(Utf8(program));
    for (const std::string& arg : args) line += ' ' + QuoteArgument(arg);
    std::wstring wideLine = Wide(line);

    // Under wine a start now and then fails for wine's own reasons (its server
    // connection), before the program runs at all; a second try then starts it.
    // The error of the last try is kept, so that a start that never works says why.
    PROCESS_INFORMATION process{};
    DWORD startError = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) Sleep(200);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = CreateCapture(out);
        startup.hStdError = CreateCapture(err);
        const BOOL started = CreateProcessW(nullptr, wideLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                           folder.c_str(), &startup, &process);
        startError = started ? 0 : GetLastError();
        CloseHandle(startup.hStdOutput);
        CloseHandle(startup.hStdError);
        if (started) break;
    }
    if (startError != 0) {
        failure = "CreateProcessW failed with error " + std::to_string(startError);
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

// Console programs end lines with CR LF on Windows; the tests expect the lines alone.
std::string WithoutCarriageReturns(const std::string& text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lines += text[i];
    }
    return lines;
}
#else
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int Run(const std::filesystem::path& program, const std::vector<std::string>& args, const std::filesystem::path& folder,
        const std::filesystem::path& out, const std::filesystem::path& err, std::string& failure) {
    std::string command = "cd " + Quote(Utf8(folder)) + " && " + Quote(Utf8(program));
    for (const std::string& arg : args) command += ' ' + Quote(arg);
    command += " > " + Quote(Utf8(out)) + " 2> " + Quote(Utf8(err));
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status)) failure = "the shell ended with status " + std::to_string(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string WithoutCarriageReturns(const std::string& text) { return text; }
#endif

}  // namespace

ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder) {
    TempDir capture;
    ProgramResult result;
    std::string failure;
    result.exitCode = Run(program, args, folder, capture / "out", capture / "err", failure);
    result.out = WithoutCarriageReturns(ReadFile(capture / "out"));
    result.err = WithoutCarriageReturns(ReadFile(capture / "err"));
    // A program that never ran (or was killed) shows that in the error text the
    // test compares, rather than as a bare -1.
    if (!failure.empty()) result.err += "[" + failure + "]";
    return result;
}

#ifndef _WIN32
// Only async-signal-safe calls between fork and exec.
int StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& folder, const std::filesystem::path& logs) {
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string out = (logs / "out.txt").string();
    const std::string err = (logs / "err.txt").string();
    const std::string where = folder.string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (chdir(where.c_str()) != 0 || outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) {
            _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}
#endif

}  // namespace tarvonel::test
