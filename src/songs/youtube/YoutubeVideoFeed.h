/*
 * Gives typed access to a decoded search reply and copes with one that lacks items or page info:
 * counts fall back to 0 and texts to "". Each getVideoAt() call wraps the item in a new
 * YoutubeVideoData.
 */
#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "songs/youtube/YoutubeVideoData.h"

namespace qx {

// A decoded video search reply.
class YoutubeVideoFeed {
public:
    explicit YoutubeVideoFeed(Value reply = {}) : _reply(std::move(reply)) {}

    std::string kind() const { return text(_reply, "kind"); }
    std::string etag() const { return text(_reply, "etag"); }
    int totalResults() const { return number("totalResults"); }
    int resultPerPage() const { return number("resultsPerPage"); }
    // Counts the items present in this reply, while totalResults() passes on the number its
    // pageInfo states; the two can differ.
    int itemCount() const { return items().isList() ? static_cast<int>(items().size()) : 0; }
    // Item i; null outside the list.
    std::shared_ptr<YoutubeVideoData> getVideoAt(int i) const {
        // With 3 items, 0 to 2 give a video, and -1 and 3 give null.
        if (i < 0 || i >= itemCount()) return nullptr;
        return std::make_shared<YoutubeVideoData>(items().at(static_cast<std::size_t>(i)));
    }

private:
    static std::string text(const Value& object, const char* key) {
        return object.isObject() && object.get(key).isText() ? object.get(key).toText() : "";
    }
    Value items() const { return _reply.isObject() ? _reply.get("items") : Value(); }
    int number(const char* key) const {
        const Value info = _reply.isObject() ? _reply.get("pageInfo") : Value();
        return info.isObject() && info.get(key).isNumber() ? static_cast<int>(info.get(key).toInt()) : 0;
    }

    Value _reply;
};

}  // namespace qx
