// The read side of the catalogue: the remembered lists by category, region and text search,
// the locales on offer, the orderings, the normalization of names and the cache rebuild.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "core/async/Scheduler.h"
#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "platform/FileSystem.h"
#include "platform/TextCase.h"
#include "shop/MusicShopController.h"

namespace qx {

namespace {

constexpr std::string_view RIGHT_SINGLE_QUOTATION_MARK = "\xE2\x80\x99";

// The built-in table of known playlist names and their normalized forms, read once from the
// app's assets.
const std::unordered_map<std::string, std::string>& knownNames() {
    // A static local, so the file is read on the first call only. If that read fails, the empty
    // table stays for the rest of the run, and names are then normalized one by one.
    static const std::unordered_map<std::string, std::string> table = [] {
        std::unordered_map<std::string, std::string> names;
        const std::string path = FileSystem::applicationDirectory() + "/" + MusicShopController::KNOWN_NAMES_FILE;
        FileSystem::Failure failure;
        const auto text = FileSystem::readFile(path, &failure);
        // A failed read is turned into the same Left that a failed parse gives, so one test below
        // covers both.
        Either parsed = text ? Json::parse(*text) : Either(Left(Value(failure.message)));
        if (parsed.isLeft() || !parsed.getRight().isObject()) {
            Logger::deprecatedError("MusicShopController.knownNames", "cannot read " + path);
            return names;
        }
        for (const auto& [name, normalized] : *parsed.getRight().asObject())
            if (normalized.isText()) names.emplace(name, normalized.text());
        return names;
    }();
    return table;
}

// ECMAScript's ToInt32: a whole number wrapped to 32 bits; 0 for NaN and infinities.
int toInt32(double d) {
    // Must come first: fmod of an infinity is NaN, and converting NaN to an integer is undefined.
    if (!std::isfinite(d)) return 0;
    // fmod brings the value into a range that fits 64 bits and keeps its sign; the casts then wrap
    // it. 2147483648 becomes -2147483648, 4294967296 becomes 0, and -1 stays -1.
    const double wrapped = std::fmod(std::trunc(d), 4294967296.0);
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped)));
}

int signOf(double d) { return d > 0 ? 1 : d < 0 ? -1 : 0; }

// A release date read as a number: 0 when empty, not a number unless the whole text is one.
double dateNumber(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so the end is compared with the end of the
    // text: "2019" gives 2019, while "2019-05-01" stops after the year and gives NaN.
    return end == text.c_str() + text.size() ? d : std::nan("");
}

// The code point that starts at i, and the index after it.
char32_t decodeAt(std::string_view s, std::size_t& i) {
    // Positions past the end read as 0, so a sequence cut short at the end of the text doesn't
    // read outside it.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(k < s.size() ? s[k] : 0); };
    const unsigned char b = byte(i);
    // The first byte tells the length, so i must stand on one. For the bytes C3 A9 the length is
    // 2, and (3 << 6) | 0x29 gives E9.
    int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
    i += static_cast<std::size_t>(length);
    return c;
}

// The first UTF-16 code unit of a code point.
char32_t firstUtf16Unit(char32_t c) { return c < 0x10000 ? c : 0xD800 + ((c - 0x10000) >> 10); }

// Two UTF-8 texts in the order of their UTF-16 code units.
int compareCodeUnits(std::string_view a, std::string_view b) {
    // Plain byte order would differ for characters above U+FFFF. U+1F600 starts with the unit D83D
    // and so sorts before U+FF01, although its first byte F0 is greater than EF.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // One text is the beginning of the other, or they are equal; the shorter comes first, so "abc"
    // is before "abcd".
    if (i == a.size() || i == b.size()) return a.size() == b.size() ? 0 : i == a.size() ? -1 : 1;
    // Back to the start of the differing code point (the texts agree up to it).
    while (i > 0 && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --i;
    std::size_t ia = i, ib = i;
    const char32_t ca = decodeAt(a, ia), cb = decodeAt(b, ib);
    const char32_t ua = firstUtf16Unit(ca), ub = firstUtf16Unit(cb);
    if (ua != ub) return ua < ub ? -1 : 1;
    // Two characters can share their first unit when both lie above U+FFFF. The second unit then
    // decides, and its order is that of the code points.
    return ca < cb ? -1 : ca > cb ? 1 : 0;
}

bool isQuerySpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The words of a query: runs of white space are one space, the ends are trimmed, and the text
// is split at the spaces (white space alone gives one empty word).
std::vector<std::string> queryWords(const std::string& query) {
    // Starts with one empty word, which takes the first characters. A space is only noted, and a
    // new word begins when a character follows it: "  red  hot " gives "red" and "hot", with
    // nothing for either end.
    std::vector<std::string> words(1);
    bool afterSpace = false;
    for (const char c : query) {
        if (isQuerySpace(c)) {
            afterSpace = true;
            continue;
        }
        if (afterSpace && !words.back().empty()) words.emplace_back();
        afterSpace = false;
        words.back().push_back(c);
    }
    return words;
}

}  // namespace

// --- Lists ---

MusicShopController::PlaylistList MusicShopController::remember(std::unordered_map<std::string, PlaylistList>& memo,
                                                                const std::string& key, std::vector<PlaylistPtr> list) {
    // The list is const and shared, so a caller can keep it after the memos are cleared, and can't
    // change what others get.
    auto remembered = std::make_shared<const std::vector<PlaylistPtr>>(std::move(list));
    memo[key] = remembered;
    return remembered;
}

MusicShopController::PlaylistList MusicShopController::getPlaylistsByCategory(const MusicShopCategory& category) {
    return getPlaylistsByCategory(category.id());
}

// The memo lives until buildCatalogCachesAsync() clears it; a change to the playlists must go
// through that rebuild to be seen here.
MusicShopController::PlaylistList MusicShopController::getPlaylistsByCategory(const std::string& categoryId) {
    if (auto it = _categoryMemo.find(categoryId); it != _categoryMemo.end()) return it->second;
    std::vector<PlaylistPtr> list = getPlaylistsForShop();
    // ALL_ID is no category of the playlists themselves, so nothing is filtered, and artists are
    // mixed in by name instead of coming last.
    if (categoryId == MusicShopCategory::ALL_ID) {
        std::stable_sort(list.begin(), list.end(),
                         [this](const PlaylistPtr& a, const PlaylistPtr& b) { return sortAlphabetically(*a, *b) < 0; });
    } else {
        std::erase_if(list, [&](const PlaylistPtr& p) { return !p->hasCategory(categoryId); });
        std::stable_sort(list.begin(), list.end(), [this](const PlaylistPtr& a, const PlaylistPtr& b) {
            return sortArtistsLastThenAlphabetically(*a, *b) < 0;
        });
    }
    return remember(_categoryMemo, categoryId, std::move(list));
}

MusicShopController::PlaylistList MusicShopController::getPlaylistsByLocale(const std::string& locale) {
    if (auto it = _localeMemo.find(locale); it != _localeMemo.end()) return it->second;
    std::vector<PlaylistPtr> list = getPlaylistsForShop();
    // An international playlist is left out even if it names the locale.
    std::erase_if(list, [&](const PlaylistPtr& p) { return p->isInternational() || !p->hasLocale(locale); });
    std::stable_sort(list.begin(), list.end(), [this](const PlaylistPtr& a, const PlaylistPtr& b) {
        return sortArtistsLastThenAlphabetically(*a, *b) < 0;
    });
    return remember(_localeMemo, locale, std::move(list));
}

// Finds the playlists whose name contains every word, in any order and also inside longer words:
// "hot red" finds "Red Hot". The memo is keyed by the query as typed, so "red" and "red " are
// remembered separately.
MusicShopController::PlaylistList MusicShopController::getPlaylistsByTextSearch(const std::string& query) {
    if (auto it = _searchMemo.find(query); it != _searchMemo.end()) return it->second;
    if (query.empty()) return std::make_shared<const std::vector<PlaylistPtr>>();
    std::vector<std::string> words = queryWords(query);
    // Words and names pass through the same normalize(), otherwise a difference in case alone
    // would prevent a match.
    for (std::string& word : words) word = normalize(word);
    std::vector<PlaylistPtr> list = getPlaylistsForShop();
    std::erase_if(list, [&](const PlaylistPtr& p) {
        const std::string& name = normalize(p->name());
        return !std::all_of(words.begin(), words.end(),
                            [&](const std::string& word) { return name.find(word) != std::string::npos; });
    });
    std::stable_sort(list.begin(), list.end(),
                     [this](const PlaylistPtr& a, const PlaylistPtr& b) { return sortAlphabetically(*a, *b) < 0; });
    return remember(_searchMemo, query, std::move(list));
}

std::vector<std::string> MusicShopController::availableLocales() const {
    std::vector<std::string> out;
    // The set only spots repeats. The result keeps the order in which the locales first appear.
    std::unordered_set<std::string> seen;
    for (const PlaylistPtr& playlist : getPlaylistsForShop()) {
        if (!playlist->isInternational()) continue;
        for (const std::string& locale : playlist->locales())
            if (seen.insert(locale).second) out.push_back(locale);
    }
    return out;
}

// --- Orderings ---

int MusicShopController::sortAlphabetically(const Playlist& a, const Playlist& b) const {
    // The second call may add to the map while the first reference is in use. That works because
    // an unordered_map keeps references to its elements valid when it grows.
    const std::string& first = normalize(a.name());
    const std::string& second = normalize(b.name());
    return compareCodeUnits(first, second);
}

int MusicShopController::sortArtistsLastThenAlphabetically(const Playlist& a, const Playlist& b) const {
    // Only a mixed pair is decided here: the artist playlist goes after the other one.
    if (a.isArtistPlaylist() != b.isArtistPlaylist()) return a.isArtistPlaylist() ? 1 : -1;
    return sortAlphabetically(a, b);
}

int MusicShopController::sortOnDisplayTimestamp(const Playlist& a, const Playlist& b) const {
    // An unset time on either side counts as a tie, leaving the decision to the caller's next
    // criterion.
    if (std::isnan(a.displayTimestamp()) || std::isnan(b.displayTimestamp())) return 0;
    // The latest comes first: times 1000 and 2000 give 1000, a positive number, so b precedes a.
    // Differences of less than a second are cut to 0 and count as a tie.
    return toInt32(b.displayTimestamp() - a.displayTimestamp());
}

int MusicShopController::sortOnMasteryRaceTimestamp(const Playlist& a, const Playlist& b) const {
    // If a time is NaN, so is the difference, which toInt32() makes 0, and the names decide.
    if (const int order = toInt32(b.masteryRaceTimestamp() - a.masteryRaceTimestamp())) return order;
    return sortAlphabetically(a, b);
}

int MusicShopController::sortByReReleaseOrder(const Playlist& a, const Playlist& b) const {
    // The lower order comes first, that is, the id the home page named earlier.
    if (a.newReleaseOrder() != b.newReleaseOrder()) return a.newReleaseOrder() < b.newReleaseOrder() ? -1 : 1;
    if (const int order = sortOnMasteryRaceTimestamp(a, b)) return order;
    const double dates = dateNumber(b.releaseDate()) - dateNumber(a.releaseDate());
    // The later date comes first. A date that isn't a plain number makes the difference NaN, which
    // is taken as a tie.
    if (const int order = std::isnan(dates) ? 0 : signOf(dates)) return order;
    return sortAlphabetically(a, b);
}

int MusicShopController::sortByNewReleaseOrder(const Playlist& a, const Playlist& b) const {
    // The display time goes first, so the place given by the home page only settles releases shown
    // at the same second.
    if (const int order = sortOnDisplayTimestamp(a, b)) return order;
    return sortByReReleaseOrder(a, b);
}

// --- Normalization ---

const std::string& MusicShopController::normalize(const std::string& text) const {
    // Results are remembered under the original text. The reference returned stays valid until
    // buildCatalogCachesAsync() replaces the map, so it must not be kept beyond the current use.
    if (auto it = _normalized.find(text); it != _normalized.end()) return it->second;
    std::string lower = TextCase::toLower(text);
    // Folding sees a plain apostrophe for the curly one, so a name written with it is found by a
    // query typed on an ordinary keyboard. The mark's three bytes shrink to one.
    if (const auto at = lower.find(RIGHT_SINGLE_QUOTATION_MARK); at != std::string::npos)
        lower.replace(at, RIGHT_SINGLE_QUOTATION_MARK.size(), 1, '\'');
    return _normalized.emplace(text, _folder.fold(lower)).first->second;
}

void MusicShopController::buildCatalogCachesAsync() {
    // Starts again from the built-in table, dropping names added since. The three memos go at the
    // same time, as their contents depend on the present playlists.
    _normalized = knownNames();
    _categoryMemo.clear();
    _localeMemo.clear();
    _searchMemo.clear();
    for (const PlaylistPtr& playlist : getPlaylistsForShop()) {
        const std::string& name = playlist->name();
        if (_normalized.contains(name)) continue;
        // Each name is its own task, so the work on a large catalogue is spread out. A list or
        // search that comes earlier loses nothing: normalize() computes the missing name on the
        // spot, and the task then finds it done. The name is copied, since the playlist may change
        // or go before the task runs.
        Scheduler::schedule([this, name] { normalize(name); }, "Normalize " + name, _lifetime.guard());
    }
}

}  // namespace qx
