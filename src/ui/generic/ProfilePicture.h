#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

class CachedAssetType;
class DisplayObject;
class FacebookFriend;
class MovieClip;

// A player's picture in the framed picture clip (ProfilePictureClip: six looks by frame label,
// a container picture for the picture and a text field time), made at a place or in place of
// a placeholder of the screen's art, with the picture loaded by PictureManager.
class ProfilePicture {
public:
    using Clip = std::shared_ptr<MovieClip>;
    using Placeholder = std::shared_ptr<DisplayObject>;

    static constexpr const char* LINKAGE_NAME = "ProfilePictureClip";
    static constexpr const char* DEFAULT_FRAME = "normal";
    static constexpr const char* VIP_FRAME = "vip";
    static constexpr const char* BOT_FRAME = "bot";
    static constexpr std::array<const char*, 6> FRAMES = {"normal", "vip", "vipBorder", "newPlayer", "bot", "smallStroke"};
    // The picture size handed to the loads, and the larger one of social-network friends.
    static constexpr int PICTURE_SIZE = 200;
    static constexpr int FRIEND_PICTURE_SIZE = 220;

    ProfilePicture() = delete;

    // The label shown for a frame: one of the six, else "normal".
    static std::string frameLabelFor(std::string_view frame);
    // Whether the object is a clip these operations made.
    static bool isPictureClip(const std::shared_ptr<DisplayObject>& object);

    static Clip createDefaultProfileClip(double x, double y, double size, std::string_view frame = DEFAULT_FRAME);
    static Clip create(const std::string& userId, const std::string& fbId, double x, double y, double size,
                       std::string_view frame = DEFAULT_FRAME);
    static Clip createHalvexPicture(const std::string& userId, const std::optional<std::string>& pictureUrl, double x,
                                    double y, double size, std::string_view frame = DEFAULT_FRAME);
    // The clip in place of the placeholder: same place, width and scale, directly above it in
    // its parent; a placeholder that is a picture clip is removed, a container loses its first
    // bitmap, and the placeholder is hidden.
    static Clip createDefaultClip(const Placeholder& old, std::string_view frame = DEFAULT_FRAME,
                                  const std::optional<std::string>& time = std::nullopt);
    // The practice bot shows "bot" and loads nothing.
    static Clip replace(const Placeholder& old, const std::string& userId, const std::string& fbId,
                        std::string_view frame = DEFAULT_FRAME, const std::optional<std::string>& time = std::nullopt,
                        const CachedAssetType* sizeType = nullptr);
    // The signed-in player; without a frame "vip" for an active VIP, else "normal".
    static Clip replaceMyPicture(const Placeholder& old, const std::optional<std::string>& frame = std::nullopt,
                                 const std::optional<std::string>& time = std::nullopt);
    static Clip replaceWithBot(const Placeholder& old, const std::optional<std::string>& time = std::nullopt);
    static Clip replaceWithQuavixPicture(const Placeholder& old, const std::string& userId,
                                         const std::optional<std::string>& pictureUrl,
                                         std::string_view frame = DEFAULT_FRAME,
                                         const std::optional<std::string>& time = std::nullopt,
                                         const CachedAssetType* sizeType = nullptr);
    static Clip replaceWithPvpId(const Placeholder& old, const std::string& pvpId, std::string_view frame = DEFAULT_FRAME,
                                 const std::optional<std::string>& time = std::nullopt);
    static Clip replaceWithFacebookFriend(const Placeholder& old, const std::shared_ptr<FacebookFriend>& facebookFriend,
                                          std::string_view frame = DEFAULT_FRAME,
                                          const std::optional<std::string>& time = std::nullopt);
};

}  // namespace qx
