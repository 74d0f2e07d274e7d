// quavix-local-server-content: makes the local server's content from its catalogue at build
// time: each playlist's cover and each song's picture as PNG files in <out>/art/, and each
// song's tune of its own (no two songs alike) as a WAV file in <out>/tunes/, which
// scripts/make-localserver-clips.sh encodes into the clips.
//   quavix-local-server-content <catalogue.json> <out dir>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "localserver/Catalogue.h"
#include "localserver/Pictures.h"
#include "localserver/SongTune.h"

namespace {

constexpr int COVER_SIZE = 300;
constexpr int SONG_PICTURE_SIZE = 200;

// An id that names a file of its own in the out folder.
bool safeId(const std::string& id) {
    if (id.empty()) return false;
    for (const char ch : id)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-')) return false;
    return true;
}

bool write(const std::filesystem::path& file, const std::string& bytes) {
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(part, file, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quavix-local-server-content <catalogue.json> <out dir>\n";
        return 2;
    }
    // The pictures write texts: fonts need a GUI application, which needs no display here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    using qx::localserver::Catalogue;
    std::string error;
    const Catalogue catalogue = Catalogue::load(argv[1], error);
    if (!error.empty()) {
        std::cerr << "quavix-local-server-content: " << error << "\n";
        return 1;
    }
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out / "art");
    std::filesystem::create_directories(out / "tunes");
    // The tunes are chosen in catalogue order (a song whose tune another has takes the next
    // variant); the files are then made by a few threads.
    struct Job {
        const Catalogue::Playlist* playlist;
        const Catalogue::Song* song;  // null: the playlist's cover
        int variant;
    };
    std::vector<Job> jobs;
    std::set<std::string> tunes;
    std::size_t songs = 0;
    for (const Catalogue::Playlist& playlist : catalogue.playlists()) {
        bool named = safeId(playlist.genreId);
        for (const Catalogue::Song& song : playlist.songs) named = named && safeId(song.songId);
        if (!named) {
            std::cerr << "quavix-local-server-content: playlist \"" << playlist.genreId
                      << "\" has an id that is not letters, digits, '_' and '-' (its own or a song's)\n";
            return 1;
        }
        jobs.push_back({&playlist, nullptr, 0});
        for (const Catalogue::Song& song : playlist.songs) {
            int variant = 0;
            while (!tunes.insert(qx::localserver::SongTune(playlist, song, variant).signature()).second) ++variant;
            jobs.push_back({&playlist, &song, variant});
            ++songs;
        }
    }
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> failed = false;
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size() && !failed; i = next++) {
            const Job& job = jobs[i];
            bool written;
            if (!job.song) {
                written = write(out / "art" / Catalogue::coverFileOf(job.playlist->genreId),
                                qx::localserver::coverPicture(*job.playlist, COVER_SIZE));
            } else {
                written = write(out / "art" / Catalogue::songPictureFileOf(job.song->songId),
                                qx::localserver::songPicture(*job.playlist, *job.song, SONG_PICTURE_SIZE)) &&
                          write(out / "tunes" / (job.song->songId + ".wav"),
                                qx::localserver::SongTune(*job.playlist, *job.song, job.variant).wavFile());
            }
            if (!written) failed = true;
        }
    };
    std::vector<std::thread> workers;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    if (failed) {
        std::cerr << "quavix-local-server-content: cannot write into " << out << "\n";
        return 1;
    }
    std::cout << "localserver content: " << catalogue.playlists().size() << " covers, " << songs
              << " song pictures and tunes in " << out.string() << "\n";
    return 0;
}
