#pragma once

#include <string>
#include <vector>

namespace tarvonel::cli {

// The program's arguments as UTF-8, ready for CLI11's parse(argc, argv). On Windows
// they are read again as UTF-16 from the system (GetCommandLineW): the narrow argv
// of main holds them in the ANSI code page, which turns "Łódź.csv" into "Lódz.csv".
// The console is also switched to UTF-8 there, so that messages holding such names
// read as written. Elsewhere argv is taken as it is.
class Utf8CommandLine {
public:
    Utf8CommandLine(int argc, char** argv);
    int argc() const { return static_cast<int>(pointers_.size()) - 1; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;  // into arguments_, ended by a null pointer like main's argv
};

}  // namespace tarvonel::cli
