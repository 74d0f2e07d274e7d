#pragma once

// What the authentication controller's source files share.

#include <memory>
#include <optional>
#include <string>

#include "core/native/IQXFacebook.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/KoreanParticle.h"
#include "core/util/Translations.h"
#include "server/IGameHost.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"

namespace qx::auth_helpers {

inline constexpr const char* BROKEN_RECORD = "brokenRecord";

inline IGameHost* host() { return IGameHost::installed(); }

inline std::shared_ptr<IQXFacebook> facebook() {
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->facebook() : nullptr;
}

inline void removeLoadingScreen() {
    if (IGameHost* h = host()) h->removeLoadingScreen();
}

// The translated text of key with the first occurrence of placeholder replaced (a Korean particle
// after it takes the form the replacement calls for).
inline std::string textReplacingFirst(const std::string& key, const std::string& placeholder,
                                      const std::string& replacement) {
    std::string text = Translations::getText(key);
    if (const std::size_t at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), replacement);
        KoreanParticle::resolveAfter(text, at + replacement.size());
    }
    return text;
}

// The signed-in player's id as the session knows it.
inline std::string sessionUserId() {
    std::optional<std::string> id;
    if (SessionProxy::exists())
        id = SessionProxy::instance().getUserId();
    else if (auto me = ProfileService::me())
        id = me->id();
    return id.value_or(std::string());
}

}  // namespace qx::auth_helpers
