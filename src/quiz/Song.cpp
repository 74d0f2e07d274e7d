#include "quiz/Song.h"

namespace qx {

Song::Song(const Value& data) : _artist(data.get("artist").toText()), _title(data.get("title").toText()) {
    const Value& urls = data.get("songUrls");
    if (!data.has("songUrls") || !urls.isObject()) return;
    _soundUrls = urls.deepCopy();
    for (const char* key : {"songUrl", "m4aUrl"})
        if (data.has(key)) _soundUrls.set(key, data.get(key));
    if (const Value& id = data.get("id"); !id.isNull() && !id.toText().empty()) _id = id.toText();
}

}  // namespace qx
