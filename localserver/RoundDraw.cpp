/*
 * Draws a round by shuffling song positions: one shuffle picks the songs to play, and a fresh one
 * per question picks its wrong answers. The questions hold pointers into the playlist, so it must
 * outlive them unchanged. A separate check counts songs, artists and titles under the same letter
 * folding.
 */
#include "localserver/RoundDraw.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <set>
#include <string>

namespace qx::localserver {

namespace {

// Names compare as a player reads them: letter case aside.
std::string folded(std::string text) {
    // tolower is defined only for EOF and unsigned char values, so a negative char must be cast
    // first.
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

}  // namespace

std::vector<RoundDraw::Question> RoundDraw::draw(const Catalogue::Playlist& playlist, int questions, int wrongAnswers,
                                                 ServerRandom& random) {
    std::vector<Question> round;
    const std::size_t count = playlist.songs.size();
    if (count == 0 || questions <= 0) return round;
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random.engine());
    for (int q = 0; q < questions; ++q) {
        // The modulo starts the same order again once the songs run out: with 4 songs, questions 0
        // and 4 play the same one.
        const std::size_t right = order[static_cast<std::size_t>(q) % count];
        Question question;
        question.song = &playlist.songs[right];
        std::vector<std::size_t> others;
        for (std::size_t i = 0; i < count; ++i)
            if (i != right) others.push_back(i);
        std::shuffle(others.begin(), others.end(), random.engine());
        // The right song's names go in first, so the first pass can't pick a wrong answer that
        // shares them.
        std::set<std::string> artists{folded(question.song->artist)}, titles{folded(question.song->title)};
        std::vector<bool> taken(count, false);
        // First the songs that repeat no name; then, where the playlist has too few, any other song.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i : others) {
                // Leaves only the inner loop; with the list full, the second pass stops here at
                // once. If the songs run out first, the question keeps fewer wrong answers.
                if (static_cast<int>(question.others.size()) == wrongAnswers) break;
                const Catalogue::Song& song = playlist.songs[i];
                if (taken[i]) continue;
                if (pass == 0 && (artists.contains(folded(song.artist)) || titles.contains(folded(song.title)))) continue;
                taken[i] = true;
                artists.insert(folded(song.artist));
                titles.insert(folded(song.title));
                question.others.push_back(&song);
            }
        round.push_back(std::move(question));
    }
    return round;
}

bool RoundDraw::fits(const Catalogue::Playlist& playlist, int questions, int wrongAnswers) {
    std::set<std::string> artists, titles;
    for (const Catalogue::Song& song : playlist.songs) {
        artists.insert(folded(song.artist));
        titles.insert(folded(song.title));
    }
    // The right answer needs names too: 3 wrong answers take 4 distinct artists and 4 distinct
    // titles.
    const std::size_t answers = static_cast<std::size_t>(wrongAnswers) + 1;
    return playlist.songs.size() >= static_cast<std::size_t>(questions) && artists.size() >= answers &&
           titles.size() >= answers;
}

}  // namespace qx::localserver
