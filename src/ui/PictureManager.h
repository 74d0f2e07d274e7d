#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "platform/Signal.h"
#include "platform/display/BitmapData.h"

namespace qx {

class CachedAssetType;
class DisplayObject;
class FacebookFriend;
struct ImageDisplayAttachment;

// The one way screens get pictures: players' own and social-network pictures at the size class
// that fits their container, artwork, shop and playlist images through the app's picture
// caches (IPictureCache), and other images by address into a map of its own. It also uploads
// the player's new picture and tells the screens that show it. Only http and https addresses
// are fetched. Every load hands the picture and the container to the callback; a failed load
// calls nothing.
class PictureManager {
public:
    using Callback = std::function<void(const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container)>;
    using Container = std::shared_ptr<DisplayObject>;

    // Containers up to these stage widths get the small and the medium profile size.
    static constexpr int SMALL_CONTAINER_WIDTH = 100;
    static constexpr int MEDIUM_CONTAINER_WIDTH = 250;
    // The social network's public profile-picture endpoint (followed by the id and "/picture").
    static constexpr const char* SOCIAL_PICTURE_ROOT = "https://graph.facebook.com/";
    static constexpr const char* UPLOAD_PATH = "api/v3/profile/upload";
    static constexpr const char* UPDATE_PATH = "api/v3/me/update";
    static constexpr const char* NO_ATTACHMENT_ERROR = "Need bitmap data for size to upload profile pic";
    static constexpr const char* NO_IMAGE_URL_ERROR = "couldn't get image url";

    PictureManager() = delete;

    // --- Addresses and size classes

    // Medium without a container; else by the container's stage width: over 250 large, over
    // 100 medium, else small.
    static const CachedAssetType& getSizeTypeForContainer(const Container& container);
    // The sized, secure address of a player's picture (the session's address without picUrl);
    // none when there is none.
    static std::optional<std::string> getUserPictureUrl(const std::string& userId,
                                                        const std::optional<std::string>& picUrl,
                                                        const CachedAssetType* sizeType);
    // Whether the address is one that may be fetched (http or https).
    static bool isLoadableAddress(const std::string& address);

    // --- Loads through the picture caches

    static void loadMyUserPicture(Callback callback = {}, Container container = {},
                                  const CachedAssetType* sizeType = nullptr);
    static std::optional<std::string> loadUserPicture(const std::string& userId,
                                                      const std::optional<std::string>& picUrl, Callback callback = {},
                                                      Container container = {},
                                                      const CachedAssetType* sizeType = nullptr);
    // By game id, else the social-network picture of fbId.
    static std::optional<std::string> loadOtherUserPicture(const std::string& fbId, const std::string& userId,
                                                           Callback callback = {}, Container container = {},
                                                           const CachedAssetType* sizeType = nullptr);
    // By game id, else the friend's own picture address.
    static std::optional<std::string> loadFacebookUserPicture(const std::shared_ptr<FacebookFriend>& facebookFriend,
                                                              const std::string& userId = {}, Callback callback = {},
                                                              Container container = {},
                                                              const CachedAssetType* sizeType = nullptr);
    // The session's address of the player, without size parameters.
    static std::optional<std::string> loadPvpPicture(const std::string& pvpId, Callback callback = {},
                                                     Container container = {},
                                                     const CachedAssetType* sizeType = nullptr);
    // The common last step of every player picture.
    static std::optional<std::string> loadPlayerPicture(const std::string& userId, const std::string& picUrl,
                                                        Callback callback = {}, Container container = {},
                                                        const CachedAssetType* sizeType = nullptr);
    // A song's artwork address (its getPictureUrl) as the album-cover kind.
    static std::optional<std::string> loadArtwork(const std::optional<std::string>& pictureUrl, Callback callback = {},
                                                  Container container = {});
    // A song's resizable artwork address with "&size=" desiredSize; the plain artwork (and
    // none returned) when there is no resizable one.
    static std::optional<std::string> loadDynamicArtwork(const std::optional<std::string>& dynamicPictureUrl,
                                                         const std::optional<std::string>& pictureUrl,
                                                         Callback callback = {}, Container container = {},
                                                         int desiredSize = 150);
    // A shop or playlist image; onFailure runs when nothing will come (no or a refused address,
    // a failed load, or no picture in the reply), at once or later.
    static std::optional<std::string> loadShopImage(const std::string& imageUrl, Callback callback = {},
                                                    Container container = {}, std::function<void()> onFailure = {});
    static std::optional<std::string> loadDynamicPlaylistImage(const std::optional<std::string>& dynamicPicUrl,
                                                               Callback callback = {}, Container container = {},
                                                               int desiredSize = 150);

    // --- Other images, kept by address

    static void loadImage(const std::string& imageUrl, Callback callback = {}, Container container = {},
                          bool isTransparent = false, bool useSmoothing = false);
    static void resetImages();
    // The picture loadImage keeps for the address; null when none.
    static BitmapDataPtr storedImage(const std::string& imageUrl);
    // The loadImage fetches still under way.
    static std::size_t pendingImageLoads();

    // --- Caches

    static void clearAllCaches();
    static void resetArtwork();
    static void clearShopCache();

    // --- The player's picture

    // Uploads the picture and makes it the player's; completes with the profile update's reply.
    static FuturePtr uploadMyUserPicture(const std::shared_ptr<ImageDisplayAttachment>& imageAttachment);
    // Caches the picture as the player's at every profile size, then dispatches
    // myProfilePictureChanged.
    static void updateMyCachedPicture(const BitmapDataPtr& bitmapData);
    static Signal<>& myProfilePictureChanged();
    static bool loadedMyPicture();

    // Back to program start (tests).
    static void resetInstance();

private:
    static void noteOwnPictureLoad(const std::string& userId);
    static std::optional<std::string> loadSocialPicture(const std::string& fbId, Callback callback,
                                                        Container container, const CachedAssetType& sizeType);
    static std::optional<std::string> loadCached(const std::string& address, const CachedAssetType& kind,
                                                 Callback callback, Container container,
                                                 std::function<void()> onFailure = {});
};

}  // namespace qx
