/*
 * Fills one row clip with a blocked player's details when it is constructed, and then leaves it
 * unchanged until release. A missing clip leaves the row empty, and a missing player gives a blank
 * name, so both members are tested before use.
 */
#include "profile/screens/BlockedUserRow.h"

#include <utility>

#include "app/loading/CachedAssetType.h"
#include "core/util/DateHelper.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

BlockedUserRow::BlockedUserRow(OpponentDetailsPtr player, bool load)
    : _player(std::move(player)), _art(ClipLibrary::instance().create(LINKAGE_NAME)) {
    if (!_art) return;
    addChild(_art);
    // The parts of the clip take no mouse events of their own, so a tap anywhere counts as one on
    // the row.
    setMouseChildren(false);
    // The clip carries parts that this list has no use for; a part that is absent is skipped.
    for (const char* hidden : {"amount", "challengeTextfield", "ribbonBadge"})
        if (auto part = _art->getChildByName(hidden)) part->setVisible(false);
    if (auto name = _art->getDescendantAs<TextField>("opponentName"))
        name->setText(_player ? _player->getName().value_or("") : "");
    if (auto status = _art->getDescendantAs<MovieClip>("status")) status->gotoAndStop("offline");
    if (auto location = _art->getDescendantAs<TextField>("location")) {
        // Without a player the time shown is worked out from timestamp 0.
        const double last = _player ? static_cast<double>(_player->getLastConnectionTimestamp()) : 0;
        const Value values = Value::object({{"duration", DateHelper::getDisplayedTimeFromTimestamp(last)}});
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(location, "PROFILE_OFFLINE_STATUS_AGO", values, true, false);
    }
    ButtonHelper::setupTintHitState(_art);
    if (!load || !_player) return;
    auto frame = _art->getDescendantAs<DisplayObjectContainer>("picture");
    // Two nested parts share the name "picture": the outer one is the frame, the inner one the
    // placeholder that takes the loaded image.
    auto placeholder = frame ? frame->getChildByName("picture") : nullptr;
    if (!placeholder) return;
    // The loaded picture covers the placeholder's own drawing, which it hides.
    UIUtils::loadProfilePictureInContainer(_player->getFacebookId().value_or(""), _player->getOpponentId().value_or(""),
                                           placeholder, &CachedAssetType::PROFILE_MEDIUM);
}

BlockedUserRow::~BlockedUserRow() = default;

// Can be called more than once, and on a row without a clip. Afterwards player() is null, while
// the texts stay as they were.
void BlockedUserRow::release() {
    _player.reset();
    _life.end();
    // A picture that lands later goes into a holder that is no longer shown.
    if (auto frame = _art ? _art->getDescendantAs<DisplayObjectContainer>("picture") : nullptr)
        if (auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(frame->getChildByName("picture")))
            holder->removeChildren();
}

}  // namespace qx
