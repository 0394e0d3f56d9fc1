// The transport of a program that keeps libcurl in the HTTPS module: the module is
// loaded at the first download, and the program starts without libcurl and the
// TLS libraries, which take longer to load than a conversion takes to run.
#include "common/loadable_module.h"
#include "refdata/https_get.h"
#include "refdata/https_module.h"

namespace tarvonel {

TransferResult HttpsGet(const std::string& url, std::FILE* body, const HttpsSettings& settings) {
    const HttpsEntries* entries = nullptr;
    try {
        entries = &ModuleEntries<HttpsEntries>(kHttpsModule, kHttpsEntriesSymbol);
    } catch (const AppError& e) {
        return TransferResult{e.what(), 0};
    }
    return entries->get(url, body, settings);
}

}  // namespace tarvonel
