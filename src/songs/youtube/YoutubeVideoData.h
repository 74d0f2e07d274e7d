/*
 * Wraps one item of a search reply and reads its fields from the kept value on each call, without
 * a parsing step or cached copies. The text getters go through text(), most of them by way of
 * snippet(), so a missing or wrongly typed field comes out as an empty string.
 */
#pragma once

#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

// One item of a video search reply.
class YoutubeVideoData : public Object {
public:
    explicit YoutubeVideoData(Value item = {}) : _item(std::move(item)) {}

    std::string kind() const { return text(_item, "kind"); }
    std::string etag() const { return text(_item, "etag"); }
    // The item's id.videoId and id.kind.
    std::string videoId() const { return text(_item.get("id"), "videoId"); }
    std::string videoKind() const { return text(_item.get("id"), "kind"); }
    // Guards the snippet fields: when this is false, their text getters give "" and thumbnails()
    // gives a default Value.
    bool hasSnippet() const { return _item.isObject() && _item.get("snippet").isObject(); }
    std::string publishedAt() const { return snippet("publishedAt"); }
    std::string channelId() const { return snippet("channelId"); }
    std::string title() const { return snippet("title"); }
    std::string description() const { return snippet("description"); }
    Value thumbnails() const { return hasSnippet() ? _item.get("snippet").get("thumbnails") : Value(); }
    std::string channelTitle() const { return snippet("channelTitle"); }
    std::string liveBroadcastContent() const { return snippet("liveBroadcastContent"); }
    // The "high" thumbnail's URL, else the "medium" one, else the "default" one.
    std::string thumbnailUrl() const;

private:
    // Passes on text only: a number or a nested object under the key gives "" and is not
    // converted.
    static std::string text(const Value& object, const char* key) {
        if (!object.isObject()) return "";
        const Value& value = object.get(key);
        return value.isText() ? value.toText() : "";
    }
    std::string snippet(const char* key) const { return hasSnippet() ? text(_item.get("snippet"), key) : ""; }

    Value _item;
};

}  // namespace qx
