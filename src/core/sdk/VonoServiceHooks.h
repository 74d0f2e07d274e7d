#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/async/Future.h"

namespace qx {

class AccountService;
class ChatService;
class ClientService;
class ShopService;
class TrackingService;
class VonoTools;

// How the SDK facade reaches the services that other parts of the app build. The app entry
// installs them with Vono::setServiceHooks before Vono::config; a missing hook leaves its
// service empty (and Vono::fetchPendingEmails failing).
struct VonoServiceHooks {
    // Makes the VonoTools that config keeps (by default: over Vono::storage and the registry).
    std::function<std::shared_ptr<VonoTools>()> createTools;
    // The tracking singleton (TrackingService::instance), also before config. This hook and the
    // next are filled by TrackingService::installVonoHooks.
    std::function<TrackingService*()> tracking;
    // Configures the tracking singleton for config: TrackingService::sdkConfig with the server
    // side, Vono::store() and the forced session id; returns the service.
    std::function<TrackingService*(const std::optional<std::string>& forcedSessionId)> configureTracking;
    // Makes the AccountService that config keeps, given the configured tracking service.
    std::function<std::shared_ptr<AccountService>(TrackingService* tracking)> createAccountService;
    // Deletes the SDK's stored user data (AccountService::purgeMeData of Vono::accountService());
    // run by Vono::reset.
    std::function<void()> purgeMeData;
    // Makes the ShopService that config keeps.
    std::function<std::shared_ptr<ShopService>()> createShopService;
    // The chat singleton (ChatService::instance).
    std::function<ChatService*()> chatService;
    // The client singleton (ClientService::instance).
    std::function<ClientService*()> client;
    // Asks the client service for the pending e-mail reminders (ClientService::fetchPendingEmails).
    std::function<FuturePtr()> fetchPendingEmails;
};

}  // namespace qx
