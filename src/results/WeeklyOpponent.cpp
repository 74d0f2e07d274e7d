/*
 * Fills a clip with an opponent's name and picture and keeps the badge hidden until displayPowerUp
 * grows it into view. Each child is looked up separately, so a clip that lacks one still shows the
 * rest.
 */
#include "results/WeeklyOpponent.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPStatus.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {

WeeklyOpponent::WeeklyOpponent(const PvPStatus& challenge) : _view(ClipLibrary::instance().create(CLIP)) {
    // An empty clip stands in when the library makes none, so the lookups below can go through
    // _view unchecked.
    if (!_view) _view = std::make_shared<MovieClip>();
    if (auto name = _view->getDescendantAs<TextField>("username")) name->setText(challenge.getOpponentName());
    if (auto picture = _view->getChildByName("picture"))
        ProfilePicture::replace(picture, challenge.getOpponentId(), challenge.getOpponentFacebookId(),
                                challenge.getIsOpponentVip() ? "vip" : "white");
    if (auto badge = _view->getChildByName("powerUp")) badge->setVisible(false);
}

void WeeklyOpponent::displayPowerUp() {
    auto badge = _view->getChildByName("powerUp");
    if (!badge) return;
    badge->setVisible(true);
    Tween::fromTo(badge, 0.2, {{"scaleX", 0.3}, {"scaleY", 0.3}}, {{"scaleX", 0.45}, {"scaleY", 0.45}},
                  {.ease = "backOut", .owner = _lifetime.guard()});
}

}  // namespace qx
