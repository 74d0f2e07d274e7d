/*
 * Builds the two kinds of slot on the home friends strip, each around a library clip. A friend
 * slot starts as bare art and is filled by setModel, which can run again for another friend
 * because it keeps hold of the picture clip it placed last.
 */
#include "opponents/PlayingFacebookFriendElement.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {

PlayingFacebookFriendElement::PlayingFacebookFriendElement() {
    _art = ClipLibrary::instance().create(LINKAGE_NAME);
    addChild(_art);
    setMouseChildren(false);
}

void PlayingFacebookFriendElement::setModel(const FacebookFriendPtr& facebookFriend) {
    if (!facebookFriend) return;
    // A new object with the id already shown is ignored, so its picture is not replaced and
    // model() keeps returning the earlier object.
    if (_model && _model->getFacebookId() == facebookFriend->getFacebookId()) return;
    // 1.
    _model = facebookFriend;
    // 2. Without a user id the friend's public Facebook picture loads.
    DisplayObjectPtr placeholder = _pictureClip ? DisplayObjectPtr(_pictureClip) : _art->getChildByName("picture");
    // After the first call _pictureClip is itself the placeholder, so the next friend's picture
    // takes its place.
    if (placeholder) _pictureClip = ProfilePicture::replace(placeholder, "", facebookFriend->getFacebookId());
    // 3.
    if (_pictureClip)
        if (auto player = _pictureClip->getDescendantAs<TextField>("player"))
            if (ITranslationManager* translations = UIUtils::translationManager())
                translations->setText(player, "IM_PLAYING_LABEL");
    // 4.
    if (auto name = _art->getDescendantAs<TextField>("fbUserName"))
        FontManager::setFormatedText(name, facebookFriend->getPlayingName());
}

InviteFacebookFriendElement::InviteFacebookFriendElement() {
    _art = ClipLibrary::instance().create(LINKAGE_NAME);
    addChild(_art);
    setMouseChildren(false);
}

}  // namespace qx
