#pragma once

// Small helpers the party screens' source files share (the party list's, the party details').

#include <memory>
#include <string>

#include "core/native/DeviceUtil.h"
#include "core/value/Value.h"
#include "party/logic/Party.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/ISoundManager.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::party_screens {

inline std::shared_ptr<User> player() {
    return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
}

inline ScreenManager* screenManager() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

// The key's translation written into the field (the key itself without a translation manager).
inline void setKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {},
                   bool resize = true, bool upperCase = false) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, resize, true, upperCase);
    else
        field->setText(key);
}

inline double stageWidthInDesign() { return UIUtils::stageWidth() / UIUtils::widthScaleRatio; }

// The player's flags the party screens set.
inline constexpr const char* FIRST_PARTY_CLICKED = "firstPartyClicked";
inline constexpr const char* SEEN_PARTY_FILTERS = "seenPartyFilters";

inline bool hasFlag(const char* flag) {
    const auto user = player();
    return user && user->hasFlag(flag);
}

inline bool displayed(const PartyPtr& party) {
    const auto user = player();
    return !user || user->shouldDisplayPartyType(party->badgeId());
}

inline bool landscapeStage() { return DeviceUtil::isLandscape(UIUtils::stageWidth(), UIUtils::stageHeight()); }

}  // namespace qx::party_screens
