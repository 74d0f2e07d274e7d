/*
 * Passes a chosen playlist to the running quiz through its userHasPickedAPlaylist signal, or
 * cancels that quiz on a back press. The factory registered at load time makes the object, whose
 * constructor installs it as the IPlaylistQuizStarter. The two static methods use no instance
 * state and pass over services that are not installed.
 */
#include "playlists/PickAPlaylistUtil.h"

#include "app/GameServiceFactories.h"
#include "pvp/QuizController.h"
#include "server/IGameHost.h"
#include "server/IShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/FeaturedPlaylist.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

const bool pickAPlaylistUtilRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("pickAPlaylistUtil", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<PickAPlaylistUtil>();
    return made;
});

}  // namespace

PickAPlaylistUtil::PickAPlaylistUtil() { IPlaylistQuizStarter::install(this); }

PickAPlaylistUtil::~PickAPlaylistUtil() {
    // The slot is cleared only while it still holds this object, so a starter installed later
    // stays in place.
    if (IPlaylistQuizStarter::installed() == this) IPlaylistQuizStarter::install(nullptr);
}

void PickAPlaylistUtil::onBackClick() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (QuizController* quiz = QuizController::instance()) quiz->cancelQuiz();
}

void PickAPlaylistUtil::startQuizWithPlaylist(const std::string& playlistId,
                                              const std::shared_ptr<FeaturedPlaylist>& featuredPlaylist, bool fromVipPick) {
    // 1.
    if (auto user = SessionProxy::instance().getUser()) user->setLastPlayedPlaylistId(playlistId);
    // 2.
    if (!fromVipPick) {
        IGameHost* game = IGameHost::installed();
        // Without a game host the upsell counts as not due, so the playlist to try is dropped.
        const bool weeklyUpsell = game && game->shouldShowWeeklyVipUpsell();
        if (!weeklyUpsell)
            if (IShopController* shop = IShopController::installed()) shop->deletePlaylistToTry();
    }
    // 3.
    if (QuizController* quiz = QuizController::instance()) quiz->userHasPickedAPlaylist.dispatch(playlistId, featuredPlaylist);
}

}  // namespace qx
