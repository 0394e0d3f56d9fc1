#pragma once

#include <string>

namespace tarvonel {

// The address of `symbol` in the shared module `name` ("<name>.so", "<name>.dll" on
// Windows) beside the running program's executable. The module is loaded on the
// first call and stays. nullptr on failure, with `failure` saying why.
void* ModuleSymbol(const std::string& name, const char* symbol, std::string& failure);

}  // namespace tarvonel
