/*
 * Reads the catalogue file into memory and answers lookups on it. load() fills the playlists
 * first, because both the song index and the decades refer back to them. Lookups by song go
 * through that index, while playlists and bots are found by scanning their lists. Playlists, songs
 * and bots are handed out as pointers into the catalogue's own lists, so they hold only while the
 * catalogue lives and those lists stay unchanged.
 */
#include "localserver/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace qx::localserver {

namespace {

// A missing member and one of another type both give an empty text, so a wrongly typed entry does
// not stop the load.
std::string textOf(const Json& object, const char* key) {
    const auto at = object.find(key);
    return at != object.end() && at->is_string() ? at->get<std::string>() : std::string();
}

// Only a JSON true counts; 1 or "true" reads as false.
bool flagOf(const Json& object, const char* key) {
    const auto at = object.find(key);
    return at != object.end() && at->is_boolean() && at->get<bool>();
}

}  // namespace

// On failure the catalogue comes back empty and error is set. On success error is not touched, so
// the caller should pass in an empty one to tell the two apart.
Catalogue Catalogue::load(const std::string& file, std::string& error) {
    Catalogue catalogue;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the catalogue " + file;
        return catalogue;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off; malformed text gives a discarded value, which the
    // next check catches.
    const Json data = Json::parse(text.str(), nullptr, false);
    // The order matters: indexing a const object by a key it lacks is undefined, so contains() has
    // to come before the look at "playlists".
    if (data.is_discarded() || !data.is_object() || !data.contains("playlists") || !data["playlists"].is_array()) {
        error = "the catalogue " + file + " is not a JSON object with playlists";
        return catalogue;
    }
    for (const Json& p : data["playlists"]) {
        if (!p.is_object()) continue;
        Playlist playlist;
        playlist.genreId = textOf(p, "genreId");
        playlist.genreName = textOf(p, "genreName");
        playlist.category = textOf(p, "category");
        playlist.price = p.value("price", 0);
        playlist.picUrl = textOf(p, "picUrl");
        // Needs the genreId read above: "abc" gives "content/art/playlist-abc.png".
        if (playlist.picUrl.empty()) playlist.picUrl = "content/art/" + coverFileOf(playlist.genreId);
        playlist.rerelease = flagOf(p, "rerelease");
        playlist.newRelease = flagOf(p, "newRelease");
        playlist.vipOnly = flagOf(p, "vipOnly");
        playlist.locale = textOf(p, "locale");
        playlist.decade = textOf(p, "decade");
        for (const Json& s : p.value("songs", Json::array()))
            if (s.is_object()) playlist.songs.push_back({textOf(s, "songId"), textOf(s, "title"), textOf(s, "artist")});
        catalogue._playlists.push_back(std::move(playlist));
    }
    // emplace keeps the first entry, so a song listed in several playlists belongs to the earliest
    // one. Positions are stored rather than pointers, so the index still fits after the catalogue
    // is copied or moved.
    for (std::size_t i = 0; i < catalogue._playlists.size(); ++i)
        for (const Song& song : catalogue._playlists[i].songs) catalogue._songPlaylist.emplace(song.songId, i);
    for (const Json& b : data.value("bots", Json::array())) {
        Bot bot;
        bot.userId = b.value("userId", "");
        bot.username = b.value("username", "");
        bot.firstName = b.value("firstName", "");
        const Json times = b.value("answerTimeMs", Json::array({1500, 5000}));
        // Anything but a pair leaves the struct's own default times.
        if (times.is_array() && times.size() == 2) {
            bot.fastestMs = times[0].get<int>();
            bot.slowestMs = times[1].get<int>();
        }
        bot.rightShare = b.value("rightShare", 0.7);
        bot.likesEverySong = b.value("likesEverySong", false);
        catalogue._bots.push_back(std::move(bot));
    }
    for (const Json& name : data.value("botNames", Json::array()))
        if (name.is_string() && !name.get<std::string>().empty()) catalogue._botNames.push_back(name.get<std::string>());
    // The value is held in a variable because items() only refers to the JSON it is called on; a
    // temporary could be gone before the loop runs.
    if (const Json labels = data.value("categoryLabels", Json::object()); labels.is_object())
        for (const auto& [id, label] : labels.items())
            if (label.is_string()) catalogue._categoryLabels.emplace(id, label.get<std::string>());
    if (const Json concerts = data.value("concerts", Json::object()); concerts.is_object()) catalogue._concerts = concerts;
    // Records the link both ways: the category keeps its list of ids, and each playlist named in
    // it gets the category. This has to follow the loading of the playlists.
    if (const Json decades = data.value("decades", Json::object()); decades.is_object())
        for (const auto& [id, ids] : decades.items()) {
            std::vector<std::string> list;
            if (ids.is_array())
                for (const Json& genreId : ids)
                    if (genreId.is_string()) list.push_back(genreId.get<std::string>());
            // Searching the list once per playlist means an id repeated in the list still adds the
            // category only once. An id that matches no playlist stays in the category's list.
            for (Playlist& playlist : catalogue._playlists)
                if (std::find(list.begin(), list.end(), playlist.genreId) != list.end()) playlist.decades.push_back(id);
            // The list is moved away here, so this must come after the loop that searches it.
            catalogue._decades.emplace_back(id, std::move(list));
        }
    return catalogue;
}

std::string Catalogue::categoryOf(const Playlist& playlist) {
    if (!playlist.category.empty()) return playlist.category;
    // Without a space, find gives npos and substr takes the whole name: "Hard Rock" becomes "hard"
    // and "Pop" becomes "pop".
    std::string id = playlist.genreName.substr(0, playlist.genreName.find(' '));
    for (char& ch : id) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return id;
}

std::vector<std::string> Catalogue::genreCategoryIds() const {
    std::vector<std::string> ids;
    // The set only answers whether a category was met before; the vector keeps the order.
    std::set<std::string> seen;
    for (const auto& playlist : _playlists)
        if (seen.insert(categoryOf(playlist)).second) ids.push_back(categoryOf(playlist));
    return ids;
}

std::vector<std::string> Catalogue::regions() const {
    std::vector<std::string> regions;
    for (const auto& playlist : _playlists)
        if (!playlist.locale.empty() && std::find(regions.begin(), regions.end(), playlist.locale) == regions.end())
            regions.push_back(playlist.locale);
    return regions;
}

std::string Catalogue::categoryLabel(const std::string& categoryId) const {
    if (const auto at = _categoryLabels.find(categoryId); at != _categoryLabels.end()) return at->second;
    constexpr std::string_view DECADE_PREFIX = "decades.";
    // "decades.1980" loses its prefix and gains an "s"; any other id passes through and is
    // capitalised below, so "rock" becomes "Rock". A leading digit is not changed by that step.
    std::string label = categoryId.rfind(DECADE_PREFIX, 0) == 0 ? categoryId.substr(DECADE_PREFIX.size()) + "s" : categoryId;
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    return label;
}

std::string Catalogue::builtPictureOf(const std::string& fileName) const {
    constexpr std::string_view PNG = ".png";
    // A bare ".png" names nothing and is refused here too.
    if (fileName.size() <= PNG.size() || !fileName.ends_with(PNG)) return {};
    const std::string name = fileName.substr(0, fileName.size() - PNG.size());
    // Gives an empty text when the prefix is absent, so the checks below treat that the same as a
    // prefix with no id after it.
    const auto after = [&name](std::string_view prefix) {
        return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : std::string();
    };
    // The id must exist in the catalogue, and the result is built from that id, so an unknown name
    // never comes back as a file. A name that fails here still goes through the song checks.
    if (const std::string id = after("playlist-"); !id.empty() && playlist(id)) return coverFileOf(id);
    if (const std::string id = after("song-"); !id.empty() && song(id)) return songPictureFileOf(id);
    // The album form has no prefix: for a known song "abc", "abc.png" leads to "song-abc.png".
    if (song(name)) return songPictureFileOf(name);
    return {};
}

std::string Catalogue::defaultFile() { return QX_LOCALSERVER_CATALOGUE; }

std::string Catalogue::defaultClipsFolder() { return QX_LOCALSERVER_CLIPS_DIR; }

const Catalogue::Playlist* Catalogue::playlist(const std::string& genreId) const {
    for (const auto& p : _playlists)
        if (p.genreId == genreId) return &p;
    return nullptr;
}

const Catalogue::Playlist* Catalogue::playlistOfSong(const std::string& songId) const {
    const auto at = _songPlaylist.find(songId);
    return at == _songPlaylist.end() ? nullptr : &_playlists[at->second];
}

const Catalogue::Song* Catalogue::song(const std::string& songId) const {
    // The index leads to the playlist, and only that playlist's songs are scanned.
    if (const Playlist* playlist = playlistOfSong(songId))
        for (const auto& s : playlist->songs)
            if (s.songId == songId) return &s;
    return nullptr;
}

// Returns a copy, unlike the pointer lookups; an entry that is no object counts as no concert.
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
