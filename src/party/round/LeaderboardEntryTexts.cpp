/*
 * Holds the stateless helpers behind the leaderboard rows: they read the session to tell the
 * player's own entry from others, write fitted texts and find the place for a badge. Missing
 * sessions, fields, holders or factories end in false, null or no write, so rows can pass on their
 * lookups unchecked.
 */
#include "party/round/LeaderboardEntryTexts.h"

#include "party/logic/LeaderboardEntry.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/IPartyBadgeView.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/UIUtils.h"

namespace qx {

// An absent or empty session id matches nothing, so an entry with an empty user id is never taken
// for the player's.
bool LeaderboardEntryTexts::isOwnEntry(const LeaderboardEntry& entry) {
    if (!SessionProxy::exists()) return false;
    const std::optional<std::string> me = SessionProxy::instance().getUserId();
    return me && !me->empty() && *me == entry.userId();
}

PartyBadgePtr LeaderboardEntryTexts::ownBadge() {
    if (!SessionProxy::exists()) return nullptr;
    const auto& user = SessionProxy::instance().currentUser();
    return user ? user->getHighestBadge() : nullptr;
}

std::string LeaderboardEntryTexts::ownName() { return UIUtils::translate("ME"); }

// The text goes in first because the shrinking has to measure the new name, not the last one.
void LeaderboardEntryTexts::writeName(const std::shared_ptr<TextField>& field, std::string_view name) {
    if (!field) return;
    FontManager::setFormatedText(field, name);
    UIUtils::reduceFontSizeIfWidthTooBig(field);
}

void LeaderboardEntryTexts::writeScore(const std::shared_ptr<TextField>& field, int score) {
    if (!field) return;
    FontManager::setFormatedText(field, UIUtils::getFormattedNumber(score));
    UIUtils::reduceFontSizeIfWidthTooBig(field);
}

std::shared_ptr<DisplayObjectContainer> LeaderboardEntryTexts::badgeHolder(const DisplayObjectContainer& clip,
                                                                           std::string_view first,
                                                                           std::string_view second) {
    // A first child that is no container counts as missing, and the second name is tried.
    if (auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(clip.getChildByName(first))) return holder;
    return std::dynamic_pointer_cast<DisplayObjectContainer>(clip.getChildByName(second));
}

std::unique_ptr<IPartyBadgeView> LeaderboardEntryTexts::makeBadgeView(const std::shared_ptr<DisplayObjectContainer>& holder) {
    IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
    // The result may be null, so callers test it before setting a badge.
    if (!holder || !factory) return nullptr;
    return factory->create(holder);
}

}  // namespace qx
