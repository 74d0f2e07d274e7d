/*
 * Makes round, framed profile pictures, either as new clips or in place of a layout's placeholder.
 * Each route first builds a clip with its default look, selects the frame and masks the picture
 * holder. Routes with a real picture then ask PictureManager to load the bitmap into the clip's
 * "picture" child. The bitmap comes through a callback, so a returned clip may still show its
 * default look.
 */
#include "ui/generic/ProfilePicture.h"

#include <algorithm>

#include "app/loading/CachedAssetType.h"
#include "opponents/FacebookFriend.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "server/IBotService.h"
#include "server/IGameHost.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

// Wraps the loader for one picture size in PictureManager's callback type and passes both
// arguments on unchanged.
PictureManager::Callback pictureOf(int size) {
    auto loader = UIUtils::loadPicture(size);
    return [loader](const BitmapDataPtr& bitmap, const std::shared_ptr<DisplayObject>& container) {
        loader(bitmap, container);
    };
}

// Cuts the picture holder to the frame's disc (the holder draws 200 units square at half size).
void cutToDisc(const ProfilePicture::Clip& clip) {
    auto picture = clip ? clip->getChildByName("picture") : nullptr;
    if (!picture) return;
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0xFFFFFF);
    // Radius 94 about (100, 100) spans 6 to 194 on both axes, so a rim of at least 6 units of the
    // 200-unit square is masked off.
    disc->graphics().drawCircle(100, 100, 94);
    disc->graphics().endFill();
    picture->setMask(disc);
}

// Null when there is no clip or it has no such child; the load calls get that null as it is.
std::shared_ptr<DisplayObject> pictureContainer(const ProfilePicture::Clip& clip) {
    return clip ? clip->getChildByName("picture") : nullptr;
}

// False when no bot service is installed, so the user is then treated like any other.
bool isPracticeBot(const std::string& userId, const std::string& fbId) {
    auto* bots = IBotService::installed();
    return bots && bots->isPracticeBot({userId, fbId});
}

}  // namespace

// Accepts only labels listed in FRAMES; an unknown or empty frame gives DEFAULT_FRAME, so free
// text from a caller never reaches gotoAndStop.
std::string ProfilePicture::frameLabelFor(std::string_view frame) {
    for (const char* label : FRAMES) {
        if (frame == label) return label;
    }
    return DEFAULT_FRAME;
}

// Recognizes a picture clip by its traits: a movie clip with both frame labels and a "picture"
// child. createDefaultClip relies on this to decide whether the old object can be removed whole.
bool ProfilePicture::isPictureClip(const std::shared_ptr<DisplayObject>& object) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(object);
    return clip && clip->frameOfLabel(BOT_FRAME) && clip->frameOfLabel("smallStroke") && clip->getChildByName("picture");
}

ProfilePicture::Clip ProfilePicture::createDefaultProfileClip(double x, double y, double size, std::string_view frame) {
    auto clip = ClipLibrary::instance().create(LINKAGE_NAME);
    clip->setX(x);
    clip->setY(y);
    // Setting the width changes scaleX, and copying that to scaleY keeps the proportions: a clip
    // 200 wide at scale 1, given size 50, gets 0.25 on both axes.
    clip->setWidth(size);
    clip->setScaleY(clip->scaleX());
    // The string from frameLabelFor lives until the end of this statement, long enough for the
    // view made from it.
    clip->gotoAndStop(std::string_view(frameLabelFor(frame)));
    cutToDisc(clip);
    return clip;
}

ProfilePicture::Clip ProfilePicture::create(const std::string& userId, const std::string& fbId, double x, double y,
                                            double size, std::string_view frame) {
    auto clip = createDefaultProfileClip(x, y, size, frame);
    // The loader takes fbId before userId, the reverse of this method's parameters; both are
    // strings, so a swap would compile unnoticed. Unlike replace, this route makes no practice bot
    // check.
    PictureManager::loadOtherUserPicture(fbId, userId, pictureOf(PICTURE_SIZE), pictureContainer(clip));
    return clip;
}

ProfilePicture::Clip ProfilePicture::createHalvexPicture(const std::string& userId,
                                                         const std::optional<std::string>& pictureUrl, double x,
                                                         double y, double size, std::string_view frame) {
    auto clip = createDefaultProfileClip(x, y, size, frame);
    PictureManager::loadUserPicture(userId, pictureUrl, pictureOf(PICTURE_SIZE), pictureContainer(clip));
    return clip;
}

// The step shared by the replace methods: builds the clip at the placeholder's position, inserts
// it into the same parent and retires the old object. A null placeholder gives null, which the
// callers that load a picture test first.
ProfilePicture::Clip ProfilePicture::createDefaultClip(const Placeholder& old, std::string_view frame,
                                                       const std::optional<std::string>& time) {
    if (!old) return nullptr;
    auto clip = createDefaultProfileClip(old->x(), old->y(), old->width(), frame);
    // Overrides the scale just derived from the width: a placeholder scaled by 0.5 gives a clip
    // scaled by 0.5, whatever its width was.
    clip->setScaleX(old->scaleX());
    clip->setScaleY(old->scaleY());
    if (time) {
        // The time is dropped silently when the clip has no text field named "time".
        if (auto field = std::dynamic_pointer_cast<TextField>(clip->getChildByName("time"))) field->setText(*time);
    }
    if (auto* parent = old->parent()) {
        // Goes directly above the placeholder, so siblings that covered the old object also cover
        // the new clip: a placeholder at index 3 puts it at 4.
        parent->addChildAt(clip, parent->getChildIndex(old) + 1);
        if (isPictureClip(old)) {
            // A clip from an earlier replacement is taken out, so replacing again and again
            // doesn't pile up clips in the parent.
            parent->removeChild(old);
        } else if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(old)) {
            // Any other container stays in the parent and loses only its first direct Bitmap
            // child. Stopping there also means the loop never continues over indexes that the
            // removal has shifted.
            for (int i = 0; i < container->numChildren(); ++i) {
                auto child = container->getChildAt(i);
                if (std::dynamic_pointer_cast<Bitmap>(child)) {
                    container->removeChild(child);
                    break;
                }
            }
        }
    }
    // Also reached when the placeholder has no parent; the new clip is then in no display list and
    // the caller has to add it.
    old->setVisible(false);
    return clip;
}

ProfilePicture::Clip ProfilePicture::replace(const Placeholder& old, const std::string& userId, const std::string& fbId,
                                             std::string_view frame, const std::optional<std::string>& time,
                                             const CachedAssetType* sizeType) {
    // A practice bot gets the bot frame whatever frame was asked for, and no picture is loaded.
    if (isPracticeBot(userId, fbId)) return createDefaultClip(old, BOT_FRAME, time);
    auto clip = createDefaultClip(old, frame, time);
    if (clip) {
        PictureManager::loadOtherUserPicture(fbId, userId, pictureOf(PICTURE_SIZE), pictureContainer(clip), sizeType);
    }
    return clip;
}

ProfilePicture::Clip ProfilePicture::replaceMyPicture(const Placeholder& old, const std::optional<std::string>& frame,
                                                      const std::optional<std::string>& time) {
    std::string chosen = frame.value_or("");
    // Only a missing frame leads to the choice by VIP status, with DEFAULT_FRAME when no host is
    // installed. A frame that is given but unknown skips this and ends as DEFAULT_FRAME in
    // frameLabelFor, even for a VIP.
    if (!frame) {
        auto* host = IGameHost::installed();
        chosen = host && host->isCurrentUserVip() ? VIP_FRAME : DEFAULT_FRAME;
    }
    std::string userId;
    std::string fbId;
    auto& session = SessionProxy::instance();
    // Either id stays empty when the session doesn't have it; replace is called all the same.
    userId = session.getUserId().value_or("");
    if (const auto& user = session.currentUser()) fbId = user->getFacebookId();
    return replace(old, userId, fbId, chosen, time, &CachedAssetType::PROFILE_MEDIUM);
}

ProfilePicture::Clip ProfilePicture::replaceWithBot(const Placeholder& old, const std::optional<std::string>& time) {
    return createDefaultClip(old, BOT_FRAME, time);
}

ProfilePicture::Clip ProfilePicture::replaceWithQuavixPicture(const Placeholder& old, const std::string& userId,
                                                              const std::optional<std::string>& pictureUrl,
                                                              std::string_view frame,
                                                              const std::optional<std::string>& time,
                                                              const CachedAssetType* sizeType) {
    auto clip = createDefaultClip(old, frame, time);
    // Loads by user id and optional URL; no Facebook id is involved and no practice bot check is
    // made.
    if (clip) PictureManager::loadUserPicture(userId, pictureUrl, pictureOf(PICTURE_SIZE), pictureContainer(clip), sizeType);
    return clip;
}

ProfilePicture::Clip ProfilePicture::replaceWithPvpId(const Placeholder& old, const std::string& pvpId,
                                                      std::string_view frame, const std::optional<std::string>& time) {
    auto clip = createDefaultClip(old, frame, time);
    if (clip) {
        // Looks the picture up by pvpId alone, with the size type fixed to PROFILE_MEDIUM where
        // replace leaves it to the caller.
        PictureManager::loadPvpPicture(pvpId, pictureOf(PICTURE_SIZE), pictureContainer(clip),
                                       &CachedAssetType::PROFILE_MEDIUM);
    }
    return clip;
}

ProfilePicture::Clip ProfilePicture::replaceWithFacebookFriend(const Placeholder& old,
                                                               const std::shared_ptr<FacebookFriend>& facebookFriend,
                                                               std::string_view frame,
                                                               const std::optional<std::string>& time) {
    auto clip = createDefaultClip(old, frame, time);
    // With a null friend the placeholder is still replaced, but the clip keeps its default look.
    if (clip && facebookFriend) {
        // Requests FRIEND_PICTURE_SIZE, where the other routes use PICTURE_SIZE.
        PictureManager::loadFacebookUserPicture(facebookFriend, facebookFriend->getOpponentId(),
                                                pictureOf(FRIEND_PICTURE_SIZE), pictureContainer(clip),
                                                &CachedAssetType::PROFILE_MEDIUM);
    }
    return clip;
}

}  // namespace qx
