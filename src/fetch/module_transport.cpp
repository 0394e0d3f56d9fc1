/*
 * Supplies a transport that asks for the module's entry table at each GET, not at program start,
 * and forwards the call to it.
 */
#include "module_transport.h"

#if TARVONEL_HTTPS
#include "common/loadable_module.h"
#include "fetch/https_module.h"
#endif

namespace tarvonel {

#if TARVONEL_HTTPS
namespace {

TransferResult ModuleGet(const std::string& url, std::FILE* body, const HttpsSettings& settings) {
    const HttpsEntries* entries = nullptr;
    try {
        entries = &ModuleEntries<HttpsEntries>(kHttpsModule, kHttpsEntriesSymbol);
    } catch (const AppError& e) {
        // A transport never throws, so a load error becomes a failure text, with status 0 because
        // no server answered.
        return TransferResult{e.what(), 0};
    }
    return entries->get(url, body, settings);
}

}  // namespace

HttpsTransport ModuleHttpsTransport() { return &ModuleGet; }
#else
HttpsTransport ModuleHttpsTransport() { return NoHttpsTransport(); }
#endif

}  // namespace tarvonel
