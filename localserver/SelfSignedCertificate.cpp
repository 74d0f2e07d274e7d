/*
 * Builds an X.509 certificate in memory with OpenSSL, signs it with a key generated on each call,
 * and returns both as PEM text. Smart pointers free the OpenSSL objects on every return path,
 * after the text is copied out. If the key or the certificate object can't be created, both
 * strings come back empty.
 */
#include "localserver/SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace qx::localserver {

namespace {

template <class T, void (*Free)(T*)>
struct OpenSslDeleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, OpenSslDeleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, OpenSslDeleter<X509, X509_free>>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, OpenSslDeleter<X509_EXTENSION, X509_EXTENSION_free>>;
// BIO_free returns an int, while the deleter's template parameter takes a function returning void.
void freeBio(BIO* b) { BIO_free(b); }
using BioPtr = std::unique_ptr<BIO, OpenSslDeleter<BIO, freeBio>>;

std::string bioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The bytes belong to the BIO, so they are copied before it is freed.
    return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

SelfSignedCertificate SelfSignedCertificate::make() {
    KeyPtr key(EVP_RSA_gen(2048));
    CertPtr cert(X509_new());
    if (!key || !cert) return {};
    // Versions count from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from an hour ago, so a clock running slightly behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    ExtPtr altName(X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1"));
    // X509_add_ext stores a copy, so altName still frees its own object.
    if (altName) X509_add_ext(cert.get(), altName.get(), -1);
    // Signing comes last because the signature covers the fields set above.
    X509_sign(cert.get(), key.get(), EVP_sha256());

    BioPtr certBio(BIO_new(BIO_s_mem()));
    BioPtr keyBio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(certBio.get(), cert.get());
    PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return {bioText(certBio.get()), bioText(keyBio.get())};
}

}  // namespace qx::localserver
