#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Value.h"
#include "quiz/SongPlayerManager.h"

namespace qx::test {

// Server objects of rounds for the quiz tests.
struct RoundData {
    // A song with every clip variant, its URLs named after tag.
    static Value song(const std::string& tag) {
        Value urls = Value::object();
        for (const char* key : SongPlayerManager::M4A_KEYS) urls.set(key, "https://clips.test/" + tag + "/" + key + ".m4a");
        return Value::object({{"artist", "Artist " + tag},
                              {"title", "Title " + tag},
                              {"id", tag},
                              {"songUrls", urls},
                              {"songUrl", "https://clips.test/" + tag + ".mp3"},
                              {"m4aUrl", "https://clips.test/" + tag + ".m4a"}});
    }

    // One stored answer.
    static Value answer(int time, int index) { return Value::object({{"answerTime", time}, {"answerIndex", index}}); }

    // A question of four songs whose right answer is at 0, with the stored answers given.
    static Value question(const std::string& tag, std::optional<Value> first = {}, std::optional<Value> second = {}) {
        Value songs = Value::list();
        for (int i = 0; i < 4; ++i) songs.push(song(tag + "-" + std::to_string(i)));
        Value q = Value::object({{"type", "Artist"}, {"answerIndex", 0}, {"songs", songs}});
        if (first) q.set("firstUserAnswer", *first);
        if (second) q.set("secondUserAnswer", *second);
        return q;
    }

    // A round of that creator and state with the questions given.
    static Value round(const std::string& createdBy, const std::string& state, std::vector<Value> questions) {
        Value list = Value::list();
        for (Value& q : questions) list.push(std::move(q));
        return Value::object({{"createdAt", 1500000000},
                              {"createdBy", createdBy},
                              {"currentState", state},
                              {"genreId", "42"},
                              {"genreName", "Rock"},
                              {"userLevel", 1200},
                              {"questions", list}});
    }
};

}  // namespace qx::test
