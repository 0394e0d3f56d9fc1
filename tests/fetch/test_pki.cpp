/*
 * Makes, with OpenSSL, the throwaway keys and certificates the HTTPS tests run on. MakeTestPki
 * creates two self-signed authorities and three server certificates signed by them, and leaves PEM
 * files in the given folder; the second authority's certificate stays in memory and is never
 * written. Each certificate passes through Issue, where the authority and server wrappers differ
 * in extensions and signer. A failed Check throws, and the unique_ptr owners then free what was
 * made so far.
 */
#include "test_pki.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "test_support.h"

namespace tarvonel::test {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using Extensions = std::vector<std::pair<int, const char*>>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test PKI: ") + what);
}

Key NewKey() {
    Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Check(key != nullptr, "key generation");
    return key;
}

// A certificate for `key` named `commonName`, signed by the issuer, or by itself
// when there is none.
Certificate Issue(EVP_PKEY* key, const char* commonName, const Extensions& extensions, X509* issuer,
                  EVP_PKEY* issuerKey) {
    // Counts on across calls, so certificates of one run do not share a serial number.
    static long serial = 1;
    Certificate certificate(X509_new(), &X509_free);
    X509* x = certificate.get();
    // Version numbers are stored from zero: 2 means X.509 v3, the version that may carry
    // extensions.
    Check(x != nullptr && X509_set_version(x, 2) == 1, "certificate");
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial++);
    // Starts an hour in the past, so a clock slightly behind does not find the certificate not yet
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 7L * 24 * 3600);
    Check(X509_set_pubkey(x, key) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // The name is copied here, so the subject must be filled in first: a self-signed certificate
    // would otherwise get an empty issuer.
    X509_set_issuer_name(x, issuer != nullptr ? X509_get_subject_name(issuer) : name);

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // "hash" is worked out from the subject's public key and "keyid" from the issuer's subject key
    // identifier, so the key must be set by now and the issuer must carry that extension, as those
    // from IssueAuthority do.
    X509V3_set_ctx(&context, issuer != nullptr ? issuer : x, x, nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        Check(extension != nullptr, value);
        // X509_add_ext stores a copy, so this one still has to be freed.
        X509_add_ext(x, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    // X509_sign returns the signature's length, hence > 0.
    Check(X509_sign(x, issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0, "signature");
    return certificate;
}

Certificate IssueAuthority(EVP_PKEY* key, const char* commonName) {
    return Issue(key, commonName,
                 {{NID_basic_constraints, "critical,CA:TRUE"},
                  {NID_key_usage, "critical,keyCertSign,cRLSign"},
                  {NID_subject_key_identifier, "hash"}},
                 nullptr, nullptr);
}

Certificate IssueServer(EVP_PKEY* key, const char* subjectAltName, X509* issuer, EVP_PKEY* issuerKey) {
    return Issue(key, "tarvonel test server",
                 {{NID_basic_constraints, "critical,CA:FALSE"},
                  {NID_key_usage, "critical,digitalSignature"},
                  {NID_ext_key_usage, "serverAuth"},
                  {NID_subject_alt_name, subjectAltName},
                  {NID_subject_key_identifier, "hash"},
                  {NID_authority_key_identifier, "keyid"}},
                 issuer, issuerKey);
}

void WritePem(const std::filesystem::path& path, X509* certificate) {
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(path.string().c_str(), "w"), &BIO_free);
    Check(out && PEM_write_bio_X509(out.get(), certificate) == 1, "writing a certificate");
}

void WritePem(const std::filesystem::path& path, EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(path.string().c_str(), "w"), &BIO_free);
    // No cipher and no passphrase: the key is written unencrypted, so loading it prompts for
    // nothing.
    Check(out && PEM_write_bio_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "writing a key");
}

Identity WriteIdentity(const std::filesystem::path& dir, const std::string& name, X509* certificate, EVP_PKEY* key) {
    Identity identity{dir / (name + ".crt"), dir / (name + ".key")};
    WritePem(identity.certificate, certificate);
    WritePem(identity.key, key);
    return identity;
}

}  // namespace

TestPki MakeTestPki(const std::filesystem::path& dir) {
    const Key caKey = NewKey();
    const Certificate ca = IssueAuthority(caKey.get(), "tarvonel test authority");
    const Key strangerKey = NewKey();
    const Certificate stranger = IssueAuthority(strangerKey.get(), "tarvonel stranger authority");

    TestPki pki;
    pki.caFile = dir / "ca.crt";
    WritePem(pki.caFile, ca.get());

    // 127.0.0.1 as an address and as a name: Schannel's libcurl (Windows) matches the
    // host against the certificate's DNS names only; OpenSSL's against the address.
    const char* const local = "IP:127.0.0.1,DNS:127.0.0.1";
    const Key localKey = NewKey();
    // The temporary certificate lives until the end of this full expression, so its raw pointer
    // stays valid throughout WriteIdentity.
    pki.localhost = WriteIdentity(dir, "localhost", IssueServer(localKey.get(), local, ca.get(), caKey.get()).get(),
                                  localKey.get());
    const Key otherKey = NewKey();
    pki.otherHost = WriteIdentity(dir, "other-host",
                                  IssueServer(otherKey.get(), "DNS:elsewhere.example", ca.get(), caKey.get()).get(),
                                  otherKey.get());
    const Key untrustedKey = NewKey();
    // Carries the same names as localhost but another issuer, so a refusal is about trust and not
    // about the host.
    pki.untrusted = WriteIdentity(
        dir, "untrusted", IssueServer(untrustedKey.get(), local, stranger.get(), strangerKey.get()).get(),
        untrustedKey.get());
    return pki;
}

const TestPki& SharedTestPki() {
    // Must come before pki, whose files are written into it; being declared first, it is also
    // destroyed last.
    static const TempDir dir;
    static const TestPki pki = MakeTestPki(dir.path());
    return pki;
}

}  // namespace tarvonel::test
