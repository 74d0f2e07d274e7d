#pragma once

#include <string>
#include <utility>
#include <vector>

#include "localserver/ApiMessage.h"

namespace qx::localserver {

// The songs, playlists and bots the server plays with (localserver/catalogue.json), and the
// folder of the clips made from it at build time (scripts/make-localserver-clips.sh).
class Catalogue {
public:
    struct Song {
        std::string songId;
        std::string title;
        std::string artist;
    };
    struct Playlist {
        std::string genreId;
        std::string genreName;
        int price = 0;
        std::string picUrl;
        std::vector<Song> songs;
        // Back in the shop with a mastery race that players join.
        bool rerelease = false;
    };
    struct Bot {
        std::string userId;
        std::string username;
        std::string firstName;
        int fastestMs = 1500;
        int slowestMs = 5000;
        double rightShare = 0.7;
        // The bot likes every song of the catalogue.
        bool likesEverySong = false;
    };

    // Reads the catalogue file; an unreadable one is an error (its text).
    static Catalogue load(const std::string& file, std::string& error);
    // The catalogue of the source tree (its path is built in).
    static std::string defaultFile();
    // The folder of the built clips (its path is built in).
    static std::string defaultClipsFolder();

    // A playlist's genre category: the first word of its name in lower case ("Rock Classics" is
    // in "rock").
    static std::string categoryOf(const Playlist& playlist);

    const std::vector<Playlist>& playlists() const { return _playlists; }
    // The genre categories of the playlists, in the order met.
    std::vector<std::string> genreCategoryIds() const;
    const std::vector<Bot>& bots() const { return _bots; }
    const Playlist* playlist(const std::string& genreId) const;
    const Song* song(const std::string& songId) const;
    const Bot* bot(const std::string& userId) const;
    // The next concert of the artist ("concerts" of the file, by exact name); null for none.
    Json concert(const std::string& artist) const;
    // The decade categories of the onboarding ("decades" of the file: category id to playlist
    // ids), in the file's order; none in the default catalogue.
    const std::vector<std::pair<std::string, std::vector<std::string>>>& decades() const { return _decades; }

private:
    std::vector<Playlist> _playlists;
    std::vector<Bot> _bots;
    Json _concerts = Json::object();
    std::vector<std::pair<std::string, std::vector<std::string>>> _decades;
};

}  // namespace qx::localserver
