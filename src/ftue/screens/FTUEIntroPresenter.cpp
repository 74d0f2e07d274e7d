#include "ftue/screens/FTUEIntroPresenter.h"

#include "ftue/FTUEMachine.h"
#include "ftue/PlaylistService.h"
#include "ftue/WelcomePlaylistCampaign.h"
#include "platform/display/DisplayObject.h"
#include "server/UserCategory.h"

namespace qx {

FTUEIntroPresenter::FTUEIntroPresenter(FTUEMachine& machine) : _soundService(machine.soundService()) {}

FTUEIntroPresenter::~FTUEIntroPresenter() = default;

void FTUEIntroPresenter::setPlaylistSelected(const PlaylistService& playlistService) {
    _selectedPlaylist = playlistService.selectedPlaylist;
    playlistArt = playlistService.selectedPlaylistDisplay;
}

std::optional<FTUEIntroPresenter::Campaign> FTUEIntroPresenter::campaign(const UserCategory& category) {
    const WelcomePlaylistCampaign& running = WelcomePlaylistCampaign::instance();
    if (!running.active()) return std::nullopt;
    const bool active = category == UserCategory::ACTIVE;
    Campaign texts;
    texts.secondTitleKey = active ? "BONUS_POPUP_TITLE" : "";
    texts.secondSubtextKey = active ? "FTUE_INTRO_STEP2_SUBTEXT_PLAYLIST_PROMO_ACTIVE" : "FTUE_INTRO_STEP2_SUBTEXT_PLAYLIST_PROMO";
    texts.secondSubtextValues = Value::object({{"playlistName", running.playlistName().value_or("")}});
    texts.buttonKey = "CONTINUE_BTN";
    texts.artCentreShare = active ? 0.4 : 0.5;
    return texts;
}

void FTUEIntroPresenter::getCampaignArtWhenReady(std::function<void(const BitmapDataPtr&)> callback) {
    WelcomePlaylistCampaign& running = WelcomePlaylistCampaign::instance();
    if (running.active()) running.getPlaylistArtWhenReady(std::move(callback));
}

}  // namespace qx
