#include "run_program.h"

#include <cstdlib>

#include "test_support.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace tarvonel::test {

namespace {
std::string Quote(const std::string& text) {
#ifdef _WIN32
    return "\"" + text + "\"";
#else
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}
}  // namespace

ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder) {
    TempDir capture;
    std::string command = "cd ";
    for (const std::string& piece : {Quote(folder.string()), std::string(" && "), Quote(program.string())}) {
        command += piece;
    }
    for (const std::string& arg : args) {
        command += ' ';
        command += Quote(arg);
    }
    command += " > ";
    command += Quote((capture / "out").string());
    command += " 2> ";
    command += Quote((capture / "err").string());
    const int status = std::system(command.c_str());
    ProgramResult result;
#ifdef _WIN32
    result.exitCode = status;
#else
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    result.out = ReadFile(capture / "out");
    result.err = ReadFile(capture / "err");
    return result;
}

}  // namespace tarvonel::test
