#include "localserver/Catalogue.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace qx::localserver {

Catalogue Catalogue::load(const std::string& file, std::string& error) {
    Catalogue catalogue;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the catalogue " + file;
        return catalogue;
    }
    std::stringstream text;
    text << in.rdbuf();
    const Json data = Json::parse(text.str(), nullptr, false);
    if (data.is_discarded() || !data.is_object() || !data.contains("playlists")) {
        error = "the catalogue " + file + " is not a JSON object with playlists";
        return catalogue;
    }
    for (const Json& p : data["playlists"]) {
        Playlist playlist;
        playlist.genreId = p.value("genreId", "");
        playlist.genreName = p.value("genreName", "");
        playlist.price = p.value("price", 0);
        playlist.picUrl = p.value("picUrl", "");
        playlist.rerelease = p.value("rerelease", false);
        for (const Json& s : p.value("songs", Json::array()))
            playlist.songs.push_back({s.value("songId", ""), s.value("title", ""), s.value("artist", "")});
        catalogue._playlists.push_back(std::move(playlist));
    }
    for (const Json& b : data.value("bots", Json::array())) {
        Bot bot;
        bot.userId = b.value("userId", "");
        bot.username = b.value("username", "");
        bot.firstName = b.value("firstName", "");
        const Json times = b.value("answerTimeMs", Json::array({1500, 5000}));
        if (times.is_array() && times.size() == 2) {
            bot.fastestMs = times[0].get<int>();
            bot.slowestMs = times[1].get<int>();
        }
        bot.rightShare = b.value("rightShare", 0.7);
        bot.likesEverySong = b.value("likesEverySong", false);
        catalogue._bots.push_back(std::move(bot));
    }
    if (const Json concerts = data.value("concerts", Json::object()); concerts.is_object()) catalogue._concerts = concerts;
    if (const Json decades = data.value("decades", Json::object()); decades.is_object())
        for (const auto& [id, ids] : decades.items()) {
            std::vector<std::string> list;
            if (ids.is_array())
                for (const Json& genreId : ids)
                    if (genreId.is_string()) list.push_back(genreId.get<std::string>());
            catalogue._decades.emplace_back(id, std::move(list));
        }
    return catalogue;
}

std::string Catalogue::categoryOf(const Playlist& playlist) {
    std::string id = playlist.genreName.substr(0, playlist.genreName.find(' '));
    for (char& ch : id) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return id;
}

std::vector<std::string> Catalogue::genreCategoryIds() const {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const auto& playlist : _playlists)
        if (seen.insert(categoryOf(playlist)).second) ids.push_back(categoryOf(playlist));
    return ids;
}

std::string Catalogue::defaultFile() { return QX_LOCALSERVER_CATALOGUE; }

std::string Catalogue::defaultClipsFolder() { return QX_LOCALSERVER_CLIPS_DIR; }

const Catalogue::Playlist* Catalogue::playlist(const std::string& genreId) const {
    for (const auto& p : _playlists)
        if (p.genreId == genreId) return &p;
    return nullptr;
}

const Catalogue::Song* Catalogue::song(const std::string& songId) const {
    for (const auto& p : _playlists)
        for (const auto& s : p.songs)
            if (s.songId == songId) return &s;
    return nullptr;
}

Json Catalogue::concert(const std::string& artist) const {
    const auto at = _concerts.find(artist);
    return at != _concerts.end() && at->is_object() ? *at : Json();
}

const Catalogue::Bot* Catalogue::bot(const std::string& userId) const {
    for (const auto& b : _bots)
        if (b.userId == userId) return &b;
    return nullptr;
}

}  // namespace qx::localserver
