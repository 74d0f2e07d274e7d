#pragma once

#include <memory>

#include "core/async/Future.h"
#include "core/sdk/VonoSdkKey.h"
#include "platform/Lifetime.h"

namespace qx {

struct VonoServiceHooks;

// The SDK's client service: fetches the pending e-mail reminders on its own request. One
// instance, made on first use; reached as Vono::client().
class ClientService {
    // The right to construct, which only instance() has: there is never a second service.
    struct Token {
        explicit Token() = default;
    };

public:
    explicit ClientService(Token) {}
    ClientService(const ClientService&) = delete;
    ClientService& operator=(const ClientService&) = delete;

    // The service, created on first use.
    static ClientService& instance();
    // Drops it (tests).
    static void resetInstance();
    // Fills the SDK hooks of the client service: client and fetchPendingEmails.
    static void installVonoHooks(VonoServiceHooks& hooks);

    // Posts "api/v3/account/email/pending" with the Facebook token, the build kind, the time-zone
    // offset and the device ids; on success the reply's reminders replace the stored ones (the
    // signal queue is not released). The future of the reply (SDK-internal).
    FuturePtr fetchPendingEmails(VonoSdkKey);

private:
    // Owns the callbacks of requests under way.
    Lifetime _lifetime;
};

}  // namespace qx
