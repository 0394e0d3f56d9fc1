#pragma once

#include "fetch/https_transport.h"

namespace tarvonel {

// The transport of a program that keeps libcurl in the tarvonel-https module beside
// it (tarvonel-cli): the module is loaded at the first download, so the program
// starts without libcurl and the TLS libraries, which take longer to load than a
// conversion takes to run. A module that cannot be loaded fails the download with
// "The tarvonel-https module is missing or damaged: ...". In a build without
// TARVONEL_HTTPS it is NoHttpsTransport().
HttpsTransport ModuleHttpsTransport();

}  // namespace tarvonel
