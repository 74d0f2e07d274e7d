#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "localserver/ApiMessage.h"

namespace qx::localserver {

// The songs, playlists and bots the server plays with (localserver/catalogue.json), and the
// folder of the clips and pictures made from it at build time (scripts/make-localserver-clips.sh).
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
        // The genre category ("rock"); the first word of the name in lower case when the file
        // names none.
        std::string category;
        int price = 0;
        // The cover's address below the server's root ("content/art/playlist-<genreId>.png").
        std::string picUrl;
        std::vector<Song> songs;
        // The decade categories it is in ("decades.1980"), from the file's "decades".
        std::vector<std::string> decades;
        // The one decade the playlist is of by its name ("decades.1970" for a seventies one),
        // which its cover marks; empty for one of no single decade.
        std::string decade;
        // Back in the shop with a mastery race that players join.
        bool rerelease = false;
        // Released this week, with a mastery race of its own.
        bool newRelease = false;
        // A VIP exclusive: the shop home's row of its own, never granted by the onboarding,
        // recommended as a free trial or advertised between games (the app has no mark of one, so
        // its playlist details offer it as any other: with VIP, or for its coins).
        bool vipOnly = false;
        // The region of a regional playlist ("fr-FR"); empty for one offered in every region.
        std::string locale;

        bool international() const { return locale.empty(); }
        // Offered to every new player: in every region and not kept for VIP.
        bool forEveryone() const { return international() && !vipOnly; }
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
    // The folder of the built clips, with the built pictures in its "art/" (its path is built in).
    static std::string defaultClipsFolder();

    // A playlist's genre category.
    static std::string categoryOf(const Playlist& playlist);
    // The file name of a playlist's cover and of a song's picture, as the build makes them in
    // the clips folder's "art/".
    static std::string coverFileOf(const std::string& genreId) { return "playlist-" + genreId + ".png"; }
    static std::string songPictureFileOf(const std::string& songId) { return "song-" + songId + ".png"; }
    // The built picture of the catalogue entry that an address's file name names: a playlist's
    // cover ("playlist-<genreId>.png"), a song's picture ("song-<songId>.png", or the album
    // picture "<songId>.png"); empty when it names none.
    std::string builtPictureOf(const std::string& fileName) const;

    const std::vector<Playlist>& playlists() const { return _playlists; }
    // The genre categories of the playlists, in the order met.
    std::vector<std::string> genreCategoryIds() const;
    // The regions of the regional playlists ("en-US"), in the order met.
    std::vector<std::string> regions() const;
    // A category's English label: the file's "categoryLabels" entry, else a decade's years
    // ("decades.1980" reads "1980s"), else its id capitalised.
    std::string categoryLabel(const std::string& categoryId) const;
    const std::vector<Bot>& bots() const { return _bots; }
    // The first names of the bots the server adds as players meet them ("botNames" of the file).
    const std::vector<std::string>& botNames() const { return _botNames; }
    const Playlist* playlist(const std::string& genreId) const;
    const Song* song(const std::string& songId) const;
    // The playlist a song is in; null for a song of no playlist.
    const Playlist* playlistOfSong(const std::string& songId) const;
    const Bot* bot(const std::string& userId) const;
    // The next concert of the artist ("concerts" of the file, by exact name); null for none.
    Json concert(const std::string& artist) const;
    // The decade categories of the onboarding ("decades" of the file: category id to playlist
    // ids), in the file's order.
    const std::vector<std::pair<std::string, std::vector<std::string>>>& decades() const { return _decades; }

private:
    std::vector<Playlist> _playlists;
    std::vector<Bot> _bots;
    std::vector<std::string> _botNames;
    Json _concerts = Json::object();
    std::vector<std::pair<std::string, std::vector<std::string>>> _decades;
    std::unordered_map<std::string, std::string> _categoryLabels;
    // Song id to the index of its playlist.
    std::unordered_map<std::string, std::size_t> _songPlaylist;
};

}  // namespace qx::localserver
