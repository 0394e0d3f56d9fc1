#pragma once

#include <filesystem>

namespace tarvonel::test {

struct Identity {
    std::filesystem::path certificate;  // PEM
    std::filesystem::path key;          // PEM
};

// Certificates made at test time, never kept: an authority the downloads are told
// to trust and the server identities the download tests need.
struct TestPki {
    std::filesystem::path caFile;  // the trusted authority's certificate
    Identity localhost;            // for 127.0.0.1, issued by the trusted authority
    Identity otherHost;            // for another host name, issued by the trusted authority
    Identity untrusted;            // for 127.0.0.1, issued by an authority nobody trusts
};

// Writes the keys and certificates into dir.
TestPki MakeTestPki(const std::filesystem::path& dir);

// One set for the whole test program, made on first use in a folder of its own.
const TestPki& SharedTestPki();

}  // namespace tarvonel::test
