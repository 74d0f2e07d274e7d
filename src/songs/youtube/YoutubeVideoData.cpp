/*
 * Picks a video's thumbnail address by trying the sizes in order of preference and skipping absent
 * or empty ones.
 */
#include "songs/youtube/YoutubeVideoData.h"

namespace qx {

std::string YoutubeVideoData::thumbnailUrl() const {
    const Value all = thumbnails();
    for (const char* size : {"high", "medium", "default"}) {
        const std::string url = text(all.isObject() ? all.get(size) : Value(), "url");
        if (!url.empty()) return url;
    }
    return "";
}

}  // namespace qx
