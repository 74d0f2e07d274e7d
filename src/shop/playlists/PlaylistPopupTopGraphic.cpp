/*
 * Puts the crown clip of a purchase popup on its bought frame, fits the playlist picture into the
 * holder found there, and drives the trophy and tick. A null clip or an absent child makes each
 * function do nothing.
 */
#include "shop/playlists/PlaylistPopupTopGraphic.h"

#include "ui/PictureManager.h"
#include "ui/UIUtils.h"

namespace qx::PlaylistPopupTopGraphic {

bool show(const MovieClipPtr& top, const std::string& dynamicPicUrl) {
    if (!top) return false;
    top->stop();
    if (!UIUtils::stopAtFrameLabel(*top, FRAME)) return false;
    auto holder = top->getDescendantAs<DisplayObjectContainer>("playlist");
    if (!holder) return false;
    // The picture fills the holder at its unscaled size.
    const double width = holder->width() / (holder->scaleX() != 0 ? holder->scaleX() : 1);
    // Dividing by the scale undoes it: a holder 300 high at scale 1.5 asks for 200, and a zero
    // scale counts as 1.
    const double height = holder->height() / (holder->scaleY() != 0 ? holder->scaleY() : 1);
    if (!dynamicPicUrl.empty())
        PictureManager::loadShopImage(dynamicPicUrl, UIUtils::loadRectangularPicture(width, height), holder);
    return true;
}

void showTrophyWhileInRace(const MovieClipPtr& top, const PlaylistPtr& playlist) {
    if (auto trophy = top ? top->getDescendantAs<MovieClip>("trophy") : nullptr)
        trophy->setVisible(playlist && playlist->hasMasteryRace());
}

void playCheckmark(const MovieClipPtr& top) {
    if (auto checkmark = top ? top->getDescendantAs<MovieClip>("checkmark") : nullptr) checkmark->gotoAndPlay(2);
}

}  // namespace qx::PlaylistPopupTopGraphic
