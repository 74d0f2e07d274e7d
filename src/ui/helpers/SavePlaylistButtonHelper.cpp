/*
 * Turns a click on the clip into a change of the saved list, then redraws the clip. The list held
 * by the shop controller is the only record of the state: toggle() asks it which way to go, and
 * draw() asks it again afterwards. Each controller is looked up when needed and may be absent.
 */
#include "ui/helpers/SavePlaylistButtonHelper.h"

#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "server/IGameHost.h"
#include "ui/IFourthSlotRecoController.h"
#include "server/IMusicShopController.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

bool isVip() {
    IGameHost* host = IGameHost::installed();
    // Without a host the player counts as not VIP, so the action is still reported.
    return host && host->isCurrentUserVip();
}

}  // namespace

SavePlaylistButtonHelper::SavePlaylistButtonHelper(const std::shared_ptr<MovieClip>& clip, std::string playlistId)
    : _clip(clip), _playlistId(std::move(playlistId)) {
    if (!clip) return;
    clip->addEventListener(MouseEvent::CLICK, [this] { onClick(); }, _lifetime);
    draw();
}

void SavePlaylistButtonHelper::onClick() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    toggle();
    draw();
}

void SavePlaylistButtonHelper::toggle() {
    IMusicShopController* shop = IMusicShopController::installed();
    if (!shop) return;
    // Taken before the list changes, because the tooltip and the report need the direction too: a
    // playlist already in the list gives false, is removed and is reported as "unsave".
    const bool saving = !shop->isInSavedList(_playlistId);
    if (saving)
        shop->addToSavedList(_playlistId);
    else
        shop->removeFromSavedList(_playlistId);
    if (IScreenManager* screens = IScreenManager::installed()) screens->showSavedTooltip(saving);
    if (!isVip())
        if (IFourthSlotRecoController* reco = IFourthSlotRecoController::installed())
            reco->getNext(saving ? "save" : "unsave", _playlistId);
}

void SavePlaylistButtonHelper::draw() {
    auto clip = _clip.lock();
    if (!clip) return;
    IMusicShopController* shop = IMusicShopController::installed();
    // With no shop installed the clip shows "notSaved".
    const bool saved = shop && shop->isInSavedList(_playlistId);
    UIUtils::stopAtFrameLabel(*clip, saved ? "saved" : "notSaved");
}

}  // namespace qx
