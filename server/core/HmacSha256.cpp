/*
 * Signs messages with HMAC-SHA256 through OpenSSL. The constructor sets the key up once, and Sign
 * works on a duplicate of that context, so the keyed state is never used up and can sign again.
 */
#include "server/core/HmacSha256.h"

#include "server/core/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>
#include <stdexcept>

namespace Zintra::Server {

namespace {

struct MacFree {
    void operator()(EVP_MAC* mac) const { EVP_MAC_free(mac); }
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};

} // namespace

HmacSha256::HmacSha256(std::string_view key) {
    const std::unique_ptr<EVP_MAC, MacFree> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    std::unique_ptr<EVP_MAC_CTX, MacFree> context(mac ? EVP_MAC_CTX_new(mac.get()) : nullptr);
    char digest[] = "SHA256";
    // Length 0 lets OpenSSL measure the digest name itself; the end marker closes the list.
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     OSSL_PARAM_construct_end()};
    if (!context || EVP_MAC_init(context.get(), reinterpret_cast<const unsigned char*>(key.data()),
                                 key.size(), parameters) != 1) {
        throw std::runtime_error("the system's crypto library has no HMAC-SHA256");
    }
    // Ownership passes to the member only after the set-up succeeded. On a throw the destructor
    // does not run, so until here the unique_ptr has to free the context.
    keyed_ = context.release();
}

HmacSha256::~HmacSha256() {
    EVP_MAC_CTX_free(keyed_);
}

std::string HmacSha256::Sign(std::string_view message) const {
    const std::unique_ptr<EVP_MAC_CTX, MacFree> context(EVP_MAC_CTX_dup(keyed_));
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    if (!context ||
        EVP_MAC_update(context.get(), reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1 ||
        EVP_MAC_final(context.get(), digest, &length, sizeof digest) != 1) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    // SHA-256 gives 32 bytes, so the signature is 64 upper-case hex digits.
    return Crypto::UpperHex(digest, length);
}

} // namespace Zintra::Server
