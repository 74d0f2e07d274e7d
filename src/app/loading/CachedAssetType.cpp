/*
 * Defines the six picture kinds and the two lists that point to them. The private constructor and
 * deleted copying keep outside code from making further kinds, which is what lets kinds be
 * compared by address.
 */
#include "app/loading/CachedAssetType.h"

#include <utility>

namespace qx {

CachedAssetType::CachedAssetType(std::string storagePath, std::int32_t size, std::int32_t numToCache,
                                 std::int32_t secondsBeforeRefresh, std::int32_t secondsBeforeCleanup, bool shouldCache,
                                 bool usesBinary)
    : _storagePath(std::move(storagePath)),
      _size(size),
      _numToCache(numToCache),
      _secondsBeforeRefresh(secondsBeforeRefresh),
      _secondsBeforeCleanup(secondsBeforeCleanup),
      _shouldCache(shouldCache),
      _usesBinary(usesBinary) {}

// After the folder come the edge, memory count, refresh seconds and clean-up seconds: here 86400 s
// is a day and 48000 s is 13 h 20 min.
const CachedAssetType CachedAssetType::PROFILE_SMALL("assets/profile/small/", 70, 100, 86400, 48000);
const CachedAssetType CachedAssetType::PROFILE_MEDIUM("assets/profile/medium/", 200, 30, 86400, 64000);
const CachedAssetType CachedAssetType::PROFILE_LARGE("assets/profile/large/", 2048, 1, 86400, 72000);
const CachedAssetType CachedAssetType::PLAYLIST_IMAGE("assets/playlist/", 250, 20, 150000, 86400);
// The one kind that passes shouldCache as false, so its covers stay off the device.
const CachedAssetType CachedAssetType::ALBUM_COVER("assets/song/", 150, 10, 300, 5000, false);
const CachedAssetType CachedAssetType::CHAT_IMAGE("assets/chat/", 2048, 10, 86400, 72000);

const std::array<const CachedAssetType*, 6> CachedAssetType::TYPES = {
    &ALBUM_COVER, &PLAYLIST_IMAGE, &PROFILE_LARGE, &PROFILE_MEDIUM, &PROFILE_SMALL, &CHAT_IMAGE};
const std::array<const CachedAssetType*, 3> CachedAssetType::PROFILE_TYPES = {&PROFILE_LARGE, &PROFILE_MEDIUM,
                                                                             &PROFILE_SMALL};

}  // namespace qx
