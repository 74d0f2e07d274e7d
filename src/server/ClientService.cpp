/*
 * Holds the single client service and runs its one request, which swaps the stored e-mail
 * reminders for those in the reply. The SDK reaches the service through hooks, and the caller's
 * future settles only after the store has been updated. Dropping the instance while a request is
 * under way makes that request's future fail instead of touching the store.
 */
#include "server/ClientService.h"

#include "core/async/TriggerFuture.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/util/TimeUtil.h"
#include "platform/InstanceResets.h"
#include "server/AccountService.h"
#include "server/QXVonoServerRequest.h"
#include "server/VonoReminder.h"

namespace qx {

namespace {

const InstanceResets::Registration clientServiceResetRegistration(InstanceResets::Game, &ClientService::resetInstance);

std::unique_ptr<ClientService>& clientServiceCurrent() {
    static std::unique_ptr<ClientService> service;
    return service;
}

}  // namespace

ClientService& ClientService::instance() {
    if (!clientServiceCurrent()) clientServiceCurrent() = std::make_unique<ClientService>(Token());
    return *clientServiceCurrent();
}

void ClientService::resetInstance() { clientServiceCurrent().reset(); }

void ClientService::installVonoHooks(VonoServiceHooks& hooks) {
    // Both hooks look the instance up when called, so after resetInstance they reach a new service
    // and not the destroyed one.
    hooks.client = [] { return &instance(); };
    hooks.fetchPendingEmails = [] { return instance().fetchPendingEmails(vono_sdk); };
}

FuturePtr ClientService::fetchPendingEmails(VonoSdkKey) {
    Value data = Value::object();
    auto registry = NativeServiceRegistry::instance();
    // fbToken is left out of the request altogether when the registry, the Facebook service or the
    // token is absent.
    if (auto facebook = registry ? registry->facebook() : nullptr)
        if (auto token = facebook->getAccessToken()) data.set("fbToken", *token);
    data.set("appBuildKind", Vono::clientType());
    data.set("timezoneOffset", TimeUtil::getTimezoneOffset());
    if (VonoTools* tools = Vono::tools()) tools->applyDeviceIDs(data);

    auto out = std::make_shared<TriggerFuture>();
    QXVonoServerRequest::call("api/v3/account/email/pending", data)
        ->onResult([guard = _lifetime.guard(), out](const Either& result) {
            // A server failure passes its own value on; an expired guard with a good reply fails
            // with an empty Value.
            if (result.isLeft() || guard.expired()) {
                out->fail(result.isLeft() ? result.getLeft() : Value());
                return;
            }
            const Value& reply = result.getRight();
            Store& store = Vono::store();
            // The order matters: old reminders are flagged before the reply's are processed and
            // taken out afterwards, so those the reply does not renew go. Without an account
            // service the flagged ones are still taken out and none are added.
            store.willTakeOut.dispatch();
            store.flagGarbage(typeid(VonoReminder));
            if (AccountService* account = Vono::accountService())
                for (const auto& key : reply.keys()) account->processReminderData(vono_sdk, reply.get(key));
            store.takeOut(typeid(VonoReminder));
            out->complete(reply);
        });
    return out;
}

}  // namespace qx
