#pragma once

#include <string>

namespace qx::localserver {

// A certificate for 127.0.0.1 signed by its own new RSA key, in PEM, made at start.
struct SelfSignedCertificate {
    std::string certificatePem;
    std::string keyPem;

    static SelfSignedCertificate make();
};

}  // namespace qx::localserver
