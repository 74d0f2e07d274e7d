/*
 * Fills and runs a friends list in which a tap only reports the friend to the caller. setFriends
 * stores the two callbacks and passes the friends to update; setupFbElement dresses a row,
 * elementClickedAction answers a tap and goBack leaves the screen.
 */
#include "opponents/SocialFeaturesFriendSelectorScreen.h"

#include "core/value/ClassName.h"
#include "opponents/FBListItemHelper.h"
#include "platform/display/TextField.h"
#include "ui/IScreenManager.h"
#include "ui/PictureManager.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(SocialFeaturesFriendSelectorScreen, "opponents", [](const std::vector<qx::Value>& args) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::SocialFeaturesFriendSelectorScreen>(args.empty() ? qx::Value() : args[0]));
});

namespace qx {

void SocialFeaturesFriendSelectorScreen::setFriends(const Value& friendsArray, SelectionCallback selection,
                                                    std::function<void()> close) {
    // Stored before update runs, so that whatever update sets off already finds the new callbacks.
    selectionCallback = std::move(selection);
    closeCallback = std::move(close);
    update(friendsArray);
}

void SocialFeaturesFriendSelectorScreen::setupFbElement(const MovieClipPtr& row, const FacebookFriendPtr& facebookFriend,
                                                        bool doLoad) {
    if (!row || !facebookFriend) return;
    FBListItemHelper::convertToFriendState(row);
    if (auto label = row->getChildByName("text")) label->setVisible(false);
    writeName(row, *facebookFriend);
    if (auto name = row->getChildByName("friendsName")) name->setY(NAME_Y);
    if (auto frame = std::dynamic_pointer_cast<MovieClip>(row->getChildByName("friendsPicture")))
        frame->gotoAndStop(facebookFriend->getIsVip() ? "vip" : "normal");
    // Without doLoad the row gets its name and frame but no picture is requested; a row without a
    // picture holder is skipped as well.
    if (doLoad)
        if (auto holder = pictureHolder(row))
            PictureManager::loadOtherUserPicture(facebookFriend->getFacebookId(), facebookFriend->getOpponentId(),
                                                 pictureCallback(holder), holder);
    row->setCacheAsBitmap(true);
    ButtonHelper::setupTintHitState(row);
}

void SocialFeaturesFriendSelectorScreen::elementClickedAction(const FacebookFriendPtr& facebookFriend,
                                                              const DisplayObjectPtr&) {
    if (!facebookFriend) return;
    playClick();
    // The tap itself does not close the screen: leaving it is up to the callback or to goBack.
    if (selectionCallback) selectionCallback(Value(std::static_pointer_cast<Object>(facebookFriend)));
}

void SocialFeaturesFriendSelectorScreen::goBack() {
    playClick();
    // The callbacks may end this screen: keep the close callback for after the change.
    auto close = closeCallback;
    // Without an installed screen manager no screen changes, but the close callback still runs.
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
    if (close) close();
}

}  // namespace qx
