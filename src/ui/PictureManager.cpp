/*
 * Finds the address of a player, artwork or shop picture, loads it and hands the bitmap to a
 * callback along with the caller's container. Player, artwork and shop pictures all end in
 * loadCached(), which asks the installed IPictureCache. loadImage() goes its own way: it fetches
 * and decodes the bytes itself and keeps the results in a map. Both paths take only http and https
 * addresses. uploadMyUserPicture() sends a new picture of the user and then renews the cached
 * copies. The shared state is created on first use and dropped by resetInstance().
 */
#include "ui/PictureManager.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

#include "app/loading/CachedAssetType.h"
#include "chat/ImageDisplayAttachment.h"
#include "core/util/TextUtil.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/IGoogleCloudStorageUpload.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "platform/Lifetime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/ImageDecoder.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/IHttpTransport.h"
#include "opponents/FacebookFriend.h"
#include "server/MobileAuthController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/QXVonoServerRequest.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "ui/IPictureCache.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

constexpr const char* TAG = "PictureManager";

// One fetch of loadImage: the connection, the received bytes and the decode.
struct ImageFetch {
    HttpConnection connection;
    std::string bytes;
    ImageDecoder decoder;
};

// All that resetInstance() throws away together. The fetches list is what keeps a running
// loadImage() alive; its handlers hold weak pointers.
struct PictureManagerState {
    bool loadedMyPicture = false;
    // Keyed by the address exactly as given to loadImage(). The key leaves out isTransparent and
    // useSmoothing, so a later call gets the bitmap made with the first call's settings.
    std::map<std::string, BitmapDataPtr> bitmapDataImage;
    Signal<> myProfilePictureChanged;
    std::vector<std::shared_ptr<ImageFetch>> fetches;
    Lifetime lifetime;
};

// A static inside a function is built on the first call, so it is ready whatever the order in
// which static objects start up.
std::optional<PictureManagerState>& pictureManagerState() {
    static std::optional<PictureManagerState> s;
    return s;
}

// Creates the state when there is none, so a call after a reset starts afresh. Do not keep a
// reference to it across resetInstance().
PictureManagerState& pictureManagerCurrent() {
    if (!pictureManagerState()) pictureManagerState().emplace();
    return *pictureManagerState();
}

// Registers during static initialisation, with no call needed elsewhere.
const InstanceResets::Registration pictureManagerResetRegistration(InstanceResets::Game, &PictureManager::resetInstance);

// The address with its first "http://" made "https://".
std::string secure(std::string address) {
    // An https address has an "s" before the colon, so its scheme does not match; 7 is the length
    // of the text replaced.
    const auto at = address.find("http://");
    if (at != std::string::npos) address.replace(at, 7, "https://");
    return address;
}

std::optional<std::string> sessionUserId() {
    return SessionProxy::instance().getUserId();
}

// The session's address of a player's picture; none for an empty id.
std::optional<std::string> sessionPictureUrl(const std::string& userId) {
    if (userId.empty()) return std::nullopt;
    std::string url = SessionProxy::instance().getPicUrl(userId);
    // An empty address becomes no value, so callers have a single case to test.
    if (url.empty()) return std::nullopt;
    return url;
}

// The container is measured only when no kind is given. The result may refer to the caller's own
// object, which must then outlive its use.
const CachedAssetType& kindOr(const CachedAssetType* given, const PictureManager::Container& container) {
    return given ? *given : PictureManager::getSizeTypeForContainer(container);
}

void dropFetch(const std::shared_ptr<ImageFetch>& fetch) {
    // Checks for the state without creating it, so a late handler after a reset does not bring up
    // a new one.
    if (!pictureManagerState()) return;
    auto& list = pictureManagerState()->fetches;
    list.erase(std::remove(list.begin(), list.end(), fetch), list.end());
}

}  // namespace

// The limits themselves belong to the smaller kind: a width equal to MEDIUM_CONTAINER_WIDTH gives
// medium, and one equal to SMALL_CONTAINER_WIDTH gives small. Without a container the answer is
// medium.
const CachedAssetType& PictureManager::getSizeTypeForContainer(const Container& container) {
    if (!container) return CachedAssetType::PROFILE_MEDIUM;
    const int width = UIUtils::getGlobalWidth(*container);
    if (width > MEDIUM_CONTAINER_WIDTH) return CachedAssetType::PROFILE_LARGE;
    if (width > SMALL_CONTAINER_WIDTH) return CachedAssetType::PROFILE_MEDIUM;
    return CachedAssetType::PROFILE_SMALL;
}

// A given address wins over the session's, and an empty one counts as not given. The size is added
// only when there is a user id; without one, a given address is merely made https. Nothing is
// returned when no address is known.
std::optional<std::string> PictureManager::getUserPictureUrl(const std::string& userId,
                                                             const std::optional<std::string>& picUrl,
                                                             const CachedAssetType* sizeType) {
    std::optional<std::string> address = picUrl && !picUrl->empty() ? picUrl : std::nullopt;
    if (!userId.empty()) {
        if (!address) {
            address = sessionPictureUrl(userId);
            if (!address) Logger::warn("[PictureManager.getHalvexPictureUrl] shouldn't be null here");
        }
        if (address) {
            const std::string n = std::to_string((sizeType ? *sizeType : CachedAssetType::PROFILE_MEDIUM).size());
            std::string& a = *address;
            const char* separator = a.find('?') != std::string::npos ? "&" : "?";
            if (a.find("facebook") != std::string::npos) {
                a += separator + std::string("width=") + n + "&height=" + n;
            } else {
                a += separator + std::string("size=") + n;
                // An address that already carries noDefault= keeps its own value.
                if (a.find("noDefault=") == std::string::npos) a += "&noDefault=true";
            }
        }
    }
    if (address) *address = secure(*address);
    return address;
}

bool PictureManager::isLoadableAddress(const std::string& address) {
    std::string scheme;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (const char c : address.substr(0, 8)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

// Arranges the clean-up at logout the first time the user's own picture is loaded. The flag stops
// further loads from adding the listeners again; clearAllCaches() lowers it at logout, so the next
// login arranges it anew.
void PictureManager::noteOwnPictureLoad(const std::string& userId) {
    auto& s = pictureManagerCurrent();
    const auto me = sessionUserId();
    if (s.loadedMyPicture || !me || *me != userId) return;
    s.loadedMyPicture = true;
    auto& loggedOut = MobileAuthController::instance().loggedOut;
    loggedOut.addOnce([](bool) { PictureManager::clearAllCaches(); }, s.lifetime);
    loggedOut.addOnce([](bool) { PictureManager::myProfilePictureChanged().removeAll(); }, s.lifetime);
}

// Without a profile or an id it returns quietly and the callback is never called.
void PictureManager::loadMyUserPicture(Callback callback, Container container, const CachedAssetType* sizeType) {
    const auto me = ProfileService::me();
    if (!me || !me->id()) return;
    // loadUserPicture() does this again with the same id, and the second call changes nothing.
    noteOwnPictureLoad(*me->id());
    loadUserPicture(*me->id(), me->pictureUrl(), std::move(callback), std::move(container), sizeType);
}

std::optional<std::string> PictureManager::loadUserPicture(const std::string& userId,
                                                           const std::optional<std::string>& picUrl,
                                                           Callback callback, Container container,
                                                           const CachedAssetType* sizeType) {
    noteOwnPictureLoad(userId);
    // Settled before the address is built, so the size in the address and the kind given to the
    // cache agree.
    const CachedAssetType& kind = kindOr(sizeType, container);
    const auto address = getUserPictureUrl(userId, picUrl, &kind);
    if (!address) return std::nullopt;
    return loadPlayerPicture(userId, *address, std::move(callback), std::move(container), &kind);
}

std::optional<std::string> PictureManager::loadSocialPicture(const std::string& fbId, Callback callback,
                                                             Container container, const CachedAssetType& kind) {
    const std::string n = std::to_string(kind.size());
    // The id is encoded so that a "/" or "?" in it cannot alter the path. For id 42 and size 100
    // the root is followed by 42/picture?width=100&height=100&return_ssl_resources=1.
    const std::string address = std::string(SOCIAL_PICTURE_ROOT) + TextUtil::percentEncode(fbId) + "/picture?width=" + n +
                                "&height=" + n + "&return_ssl_resources=1";
    return loadPlayerPicture("f_" + fbId, address, std::move(callback), std::move(container), &kind);
}

// Prefers the address known for the user id and turns to the social picture only when there is
// none. The choice rests on the address alone: if that load later fails, the social picture is not
// tried.
std::optional<std::string> PictureManager::loadOtherUserPicture(const std::string& fbId, const std::string& userId,
                                                                Callback callback, Container container,
                                                                const CachedAssetType* sizeType) {
    const CachedAssetType& kind = kindOr(sizeType, container);
    if (!userId.empty()) {
        if (const auto address = getUserPictureUrl(userId, std::nullopt, &kind)) {
            // The callback is moved only on this path, which returns, so it is still whole for the
            // fallback below.
            return loadPlayerPicture(userId, *address, std::move(callback), std::move(container), &kind);
        }
    }
    if (fbId.empty()) return std::nullopt;
    return loadSocialPicture(fbId, std::move(callback), std::move(container), kind);
}

std::optional<std::string> PictureManager::loadFacebookUserPicture(const std::shared_ptr<FacebookFriend>& facebookFriend,
                                                                   const std::string& userId, Callback callback,
                                                                   Container container,
                                                                   const CachedAssetType* sizeType) {
    const CachedAssetType& kind = kindOr(sizeType, container);
    if (!userId.empty()) {
        if (const auto address = getUserPictureUrl(userId, std::nullopt, &kind)) {
            return loadPlayerPicture(userId, *address, std::move(callback), std::move(container), &kind);
        }
    }
    if (!facebookFriend) return std::nullopt;
    // The friend's own address is used without a size query, unlike the one that
    // loadSocialPicture() builds.
    return loadPlayerPicture("f_" + facebookFriend->getFacebookId(), facebookFriend->getPictureURL(), std::move(callback),
                             std::move(container), &kind);
}

std::optional<std::string> PictureManager::loadPvpPicture(const std::string& pvpId, Callback callback,
                                                          Container container, const CachedAssetType* sizeType) {
    if (pvpId.empty()) return std::nullopt;
    const auto address = sessionPictureUrl(pvpId);
    // The session's address goes on without a size query. A missing one becomes an empty string,
    // which loadPlayerPicture() logs and turns into no result.
    return loadPlayerPicture(pvpId, address.value_or(""), std::move(callback), std::move(container), sizeType);
}

// The user id only has to be non-empty; the picture itself is found by its address. The address
// returned is the https form, which can differ from picUrl.
std::optional<std::string> PictureManager::loadPlayerPicture(const std::string& userId, const std::string& picUrl,
                                                             Callback callback, Container container,
                                                             const CachedAssetType* sizeType) {
    const CachedAssetType& kind = kindOr(sizeType, container);
    if (userId.empty()) {
        Logger::warn(TAG, "Failed to load player picture: no user id supplied");
        return std::nullopt;
    }
    if (picUrl.empty()) {
        Logger::warn(TAG, "Failed to load player picture: no picture url supplied");
        return std::nullopt;
    }
    const std::string address = secure(picUrl);
    if (!loadCached(address, kind, std::move(callback), std::move(container))) return std::nullopt;
    return address;
}

// A returned address means that the request was accepted, not that a picture has arrived. Nothing
// is returned only when the address is refused.
std::optional<std::string> PictureManager::loadCached(const std::string& address, const CachedAssetType& kind,
                                                      Callback callback, Container container,
                                                      std::function<void()> onFailure) {
    if (!isLoadableAddress(address)) {
        Logger::warn(TAG, "Refused to load a picture that is not on the web: " + address);
        if (onFailure) onFailure();
        return std::nullopt;
    }
    auto* cache = IPictureCache::installed();
    // With no cache installed nothing is loaded: onFailure is called, yet the address is still
    // returned.
    if (!cache) {
        if (onFailure) onFailure();
        return address;
    }
    auto load = cache->loadImage(address, kind);
    load->onSuccess([callback = std::move(callback), container, onFailure](const Value& value) {
        auto bitmap = value.as<BitmapData>();
        // A result that is not a bitmap counts as a failure, so the callback never receives a null
        // one.
        if (!bitmap) {
            if (onFailure) onFailure();
            return;
        }
        if (callback) callback(bitmap, container);
    });
    if (onFailure) load->onError([onFailure](const Value&) { onFailure(); });
    return address;
}

std::optional<std::string> PictureManager::loadArtwork(const std::optional<std::string>& pictureUrl,
                                                       Callback callback, Container container) {
    if (!pictureUrl || pictureUrl->empty()) {
        Logger::warn(TAG, "No artwork specified");
        return std::nullopt;
    }
    // Stored as ALBUM_COVER, the kind that resetArtwork() deletes.
    return loadCached(*pictureUrl, CachedAssetType::ALBUM_COVER, std::move(callback), std::move(container));
}

std::optional<std::string> PictureManager::loadDynamicArtwork(const std::optional<std::string>& dynamicPictureUrl,
                                                              const std::optional<std::string>& pictureUrl,
                                                              Callback callback, Container container,
                                                              int desiredSize) {
    if (!dynamicPictureUrl || dynamicPictureUrl->empty()) {
        Logger::warn(TAG, "No dynamic artwork specified");
        // The callback can still run with the plain artwork, but its address is not returned; no
        // result means that the dynamic picture is not being loaded.
        loadArtwork(pictureUrl, std::move(callback), std::move(container));
        return std::nullopt;
    }
    return loadCached(*dynamicPictureUrl + "&size=" + std::to_string(desiredSize), CachedAssetType::ALBUM_COVER,
                      std::move(callback), std::move(container));
}

// onFailure runs for an empty or refused address, a missing cache, a failed load and a result that
// is not a bitmap. It does not run when the callback itself throws.
std::optional<std::string> PictureManager::loadShopImage(const std::string& imageUrl, Callback callback,
                                                         Container container, std::function<void()> onFailure) {
    if (imageUrl.empty()) {
        Logger::warn(TAG, "no imageUrl specified");
        if (onFailure) onFailure();
        return std::nullopt;
    }
    // A failing display step is reported, and goes no further.
    Callback guarded;
    // An empty callback stays empty so that loadCached() can skip it. Wrapped, it would look
    // callable, and each picture loaded would end in a logged std::bad_function_call.
    if (callback) {
        guarded = [callback = std::move(callback), imageUrl](const BitmapDataPtr& bitmap, const Container& c) {
            try {
                callback(bitmap, c);
            } catch (const std::exception& e) {
                Logger::customError(ErrorType::ERROR_EXPERIMENTS_BAD_VALUE_DATA,
                                    std::string("Error loading bitmap:") + e.what() + ":" + imageUrl);
            }
        };
    }
    return loadCached(imageUrl, CachedAssetType::PLAYLIST_IMAGE, std::move(guarded), std::move(container),
                      std::move(onFailure));
}

std::optional<std::string> PictureManager::loadDynamicPlaylistImage(const std::optional<std::string>& dynamicPicUrl,
                                                                    Callback callback, Container container,
                                                                    int desiredSize) {
    // There is no plain picture to fall back on here, unlike in loadDynamicArtwork().
    if (!dynamicPicUrl || dynamicPicUrl->empty()) {
        Logger::warn(TAG, "no imageUrl specified");
        return std::nullopt;
    }
    return loadCached(*dynamicPicUrl + "&size=" + std::to_string(desiredSize), CachedAssetType::PLAYLIST_IMAGE,
                      std::move(callback), std::move(container));
}

// With a stored picture the callback runs before this method returns, otherwise once the fetch is
// decoded. A refused or failed load is logged and never reaches the callback. Two calls for one
// address made before the first has finished fetch it twice.
void PictureManager::loadImage(const std::string& imageUrl, Callback callback, Container container,
                               bool isTransparent, bool useSmoothing) {
    if (imageUrl.empty()) {
        Logger::warn(TAG, "no imageUrl specified");
        return;
    }
    auto& s = pictureManagerCurrent();
    // Without a callback the map is not consulted, so such a call fetches the picture afresh and
    // replaces the stored one.
    if (callback) {
        auto it = s.bitmapDataImage.find(imageUrl);
        if (it != s.bitmapDataImage.end()) {
            callback(it->second, container);
            return;
        }
    }
    if (!isLoadableAddress(imageUrl)) {
        Logger::warn(TAG, "Refused to load a picture that is not on the web: " + imageUrl);
        return;
    }
    auto fetch = std::make_shared<ImageFetch>();
    s.fetches.push_back(fetch);
    // The handlers are passed on to the connection that the fetch owns; a strong pointer in them
    // could keep the fetch alive through itself. After a reset lock() gives null and late data is
    // dropped.
    std::weak_ptr<ImageFetch> weak = fetch;
    const auto failed = [weak] {
        Logger::warn(TAG, "load error");
        if (auto f = weak.lock()) dropFetch(f);
    };
    const auto decoded = [weak, imageUrl, callback, container, isTransparent, useSmoothing](const BitmapDataPtr& picture) {
        auto f = weak.lock();
        if (!f) return;
        // Drawn into a new bitmap so that the caller's transparency and smoothing apply. The fill
        // 0x00FFFFFF is white with zero alpha.
        auto bitmap = std::make_shared<BitmapData>(picture->width(), picture->height(), isTransparent, 0x00FFFFFF);
        auto source = std::make_shared<Bitmap>(picture);
        bitmap->draw(*source, Matrix(), nullptr, BlendMode::Normal, nullptr, useSmoothing);
        // Stored before the callback runs, so a callback that asks for the same address is
        // answered at once. The state is looked up again here because this runs later than the
        // code that holds s.
        pictureManagerCurrent().bitmapDataImage[imageUrl] = bitmap;
        // Takes the fetch off the list, while f keeps it and its decoder alive until this handler
        // returns.
        dropFetch(f);
        if (callback) callback(bitmap, container);
    };
    HttpRequest request;
    request.url = imageUrl;
    request.method = "GET";
    HttpHandlers handlers;
    // The bytes come in pieces and are copied, since a string_view does not own what it points to.
    handlers.progress = [weak](std::string_view bytes, std::int64_t, std::int64_t) {
        if (auto f = weak.lock()) f->bytes.append(bytes);
    };
    handlers.complete = [weak, failed, decoded] {
        auto f = weak.lock();
        if (!f) return;
        f->decoder.decode(std::vector<std::uint8_t>(f->bytes.begin(), f->bytes.end()), false,
                          {.complete = decoded,
                           .ioError = [failed](int, const std::string&) { failed(); },
                           .securityError = [failed](const std::string&) { failed(); }});
    };
    handlers.ioError = [failed](const HttpIoError&) { failed(); };
    handlers.securityError = [failed](const std::string&) { failed(); };
    // Sent after the fetch has joined the list and all handlers are set, so one that fires at once
    // finds everything in place.
    fetch->connection = IHttpTransport::current().send(request, std::move(handlers));
}

// Counts the fetches of loadImage() only, not loads made through the cache.
std::size_t PictureManager::pendingImageLoads() { return pictureManagerCurrent().fetches.size(); }

// Running fetches go on and store their pictures when they finish.
void PictureManager::resetImages() { pictureManagerCurrent().bitmapDataImage.clear(); }

// Null when the picture is not stored; no load is started.
BitmapDataPtr PictureManager::storedImage(const std::string& imageUrl) {
    auto& map = pictureManagerCurrent().bitmapDataImage;
    auto it = map.find(imageUrl);
    return it == map.end() ? nullptr : it->second;
}

// Leaves running fetches alone; one that ends later adds its picture to the emptied map.
void PictureManager::clearAllCaches() {
    if (auto* cache = IPictureCache::installed()) cache->flushCaches();
    auto& s = pictureManagerCurrent();
    s.loadedMyPicture = false;
    s.bitmapDataImage.clear();
}

void PictureManager::resetArtwork() {
    if (auto* cache = IPictureCache::installed()) cache->deleteCaches(CachedAssetType::ALBUM_COVER.storagePath());
}

// Removes the pictures of loadDynamicPlaylistImage() as well, since they share this kind with the
// shop images.
void PictureManager::clearShopCache() {
    if (auto* cache = IPictureCache::installed()) cache->deleteCaches(CachedAssetType::PLAYLIST_IMAGE.storagePath());
}

// Asks the server for an upload, sends the file, reports the new address to the server, and then
// updates the session and the cached copies. Each step works from the reply of the one before.
FuturePtr PictureManager::uploadMyUserPicture(const std::shared_ptr<ImageDisplayAttachment>& imageAttachment) {
    if (!imageAttachment) return Future::failed(NO_ATTACHMENT_ERROR);
    auto registry = NativeServiceRegistry::instance();
    auto uploader = registry ? registry->googleCloudStorageUploadManager() : nullptr;
    // Going through an integer drops any fraction, so 640.7 becomes 640.
    const double w = static_cast<double>(static_cast<std::int64_t>(imageAttachment->width));
    const double h = static_cast<double>(static_cast<std::int64_t>(imageAttachment->height));
    double width = w, height = h;
    // Without an uploader the attachment's own size is announced, and the chain fails at its
    // second step.
    if (uploader) {
        const auto size = uploader->getImageSize(-1, -1, w, h);
        width = size.x;
        height = size.y;
    }
    Value meta = Value::object({{"width", static_cast<std::int64_t>(width)}, {"height", static_cast<std::int64_t>(height)}});
    Value data = Value::object({{"contentType", "image/jpeg"},
                                {"contentMeta", Json::stringify(meta)},
                                {"previewType", Value()},
                                {"previewMeta", Value()}});
    auto attachment = imageAttachment;
    return QXVonoServerRequest::call(UPLOAD_PATH, data)
        ->chain([attachment, registry, uploader](const Value& reply) -> FuturePtr {
            // The uploader takes a path, so an attachment that has only bytes is first written to
            // a temporary file. The path is kept on the attachment, and a second upload of it does
            // not write the file again.
            if (attachment->localPath.empty() && !attachment->fileBytes.empty() && registry && registry->storage()) {
                if (auto path = registry->storage()->storeTempBytesAndGetPath(attachment->fileBytes)) {
                    attachment->localPath = *path;
                }
            }
            if (!uploader) return Future::failed("Upload not supported on this platform");
            return uploader->uploadWithFuture(attachment->localPath, reply);
        })
        ->chain([](const Value& result) -> FuturePtr {
            const Value& url = result.get("fileData").get("url");
            // Stops before the update request, so the profile is never given an empty address.
            if (!url.isText() || url.text().empty()) return Future::failed(NO_IMAGE_URL_ERROR);
            Value update = Value::object({{"pictureUrl", url.text()}});
            if (const auto userId = sessionUserId()) update.set("userId", *userId);
            if (const auto token = SessionController::instance().getServerToken()) update.set("authToken", *token);
            return QXVonoServerRequest::call(UPDATE_PATH, update);
        })
        ->map([attachment](const Value& reply) -> Value {
            const auto userId = sessionUserId();
            const Value& profile = reply.get("profileData");
            // Must come before updateMyCachedPicture(), which asks the session for the address
            // under which to store the new bitmap.
            if (profile.isObject() && userId) {
                SessionProxy::instance().addPicUrl(*userId, profile.get("pictureUrl").toText());
            }
            // Without a bitmap the cached copies stay and myProfilePictureChanged is not
            // dispatched from here.
            if (attachment->bitmapData) updateMyCachedPicture(attachment->bitmapData);
            return reply;
        });
}

// Stores one bitmap under all three profile kinds. Each address is built by getUserPictureUrl(),
// as in the loading methods, so a later load with the session's address and the same kind asks for
// the entry written here.
void PictureManager::updateMyCachedPicture(const BitmapDataPtr& bitmapData) {
    auto* cache = IPictureCache::installed();
    const auto userId = sessionUserId();
    if (cache && userId) {
        for (const CachedAssetType* kind : {&CachedAssetType::PROFILE_SMALL, &CachedAssetType::PROFILE_MEDIUM,
                                             &CachedAssetType::PROFILE_LARGE}) {
            const auto address = getUserPictureUrl(*userId, std::nullopt, kind);
            if (!address) continue;
            cache->doImageCaching(*address, cache->urlToCachePath(kind->storagePath() + *address), bitmapData, *kind);
        }
    }
    // Dispatched even when there is no cache or no user id.
    myProfilePictureChanged().dispatch();
}

// The reference becomes invalid at resetInstance(), so fetch it anew rather than keep it.
Signal<>& PictureManager::myProfilePictureChanged() { return pictureManagerCurrent().myProfilePictureChanged; }
bool PictureManager::loadedMyPicture() { return pictureManagerCurrent().loadedMyPicture; }
// Destroys the stored pictures, the signal and the list of running fetches in one go; the next
// call builds an empty state.
void PictureManager::resetInstance() { pictureManagerState().reset(); }

}  // namespace qx
