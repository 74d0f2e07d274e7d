#pragma once

#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

#include <optional>
#include <string>

namespace qx {

// What server code asks of the deep links. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IDeepLinkingController {
public:
    virtual ~IDeepLinkingController() = default;

    // The pending remote link path, cleared; none when there is none.
    virtual std::optional<std::string> consumePendingRemoteLink() = 0;
    // Runs a pending local link when it may run now.
    virtual void tryConsumePendingLocalLink() = 0;
    // The path of a local deep link waiting to run, or none.
    virtual const std::optional<std::string>& pendingLocalLinkPath() const {
        static const std::optional<std::string> none;
        return none;
    }
    // Takes a link handed to the app as the deep-link path to follow.
    virtual void setPath(const std::optional<std::string>& /*link*/) {}
    // Takes a tapped notification's payload: sets the link it leads to and returns the app-open
    // path to report; none by default.
    virtual std::optional<std::string> ingestPushNotifArgument(const Value& /*payload*/) { return std::nullopt; }

    // The installed one; null while the higher class does not exist.
    static IDeepLinkingController* installed() { return InstalledSlot<IDeepLinkingController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IDeepLinkingController* value) { InstalledSlot<IDeepLinkingController>::set(value); }
};

}  // namespace qx
