/*
 * Finds pictures through one name-to-file table, built on first use and read by each lookup.
 * nameForImageFile leads from a file name back to a key that fileOf and getImage accept.
 */
#include "ui/generic/ImageBundler.h"

#include <map>

#include "platform/FileSystem.h"

namespace qx {
namespace {

// The transparent comparator lets find and count take a string_view without building a string
// first.
const std::map<std::string, std::string, std::less<>>& table() {
    static const std::map<std::string, std::string, std::less<>> t = [] {
        std::map<std::string, std::string, std::less<>> m;
        for (const char* base : {"duel", "genreGenius", "highscore", "moneyMaker", "musicMaster", "nameThatTune", "popular",
                                 "powerPlayer", "speedster", "sweetStreak"}) {
            // Gives 30 regular entries, such as duel1 to duel3 for duel1.png to duel3.png; the
            // irregular ones follow.
            for (int level = 1; level <= 3; ++level) {
                const std::string name = base + std::to_string(level);
                m[name] = name + ".png";
            }
        }
        // Key and file stem differ here and for coinsPile, so a file can't be derived from its key
        // by adding the extension.
        m["makingFriends"] = "makingFriends1.png";
        m["makingFriends2"] = "makingFriends2.png";
        m["makingFriends3"] = "makingFriends3.png";
        m["overeager"] = "overeager.png";
        m["coinsPile"] = "coins.png";
        return m;
    }();
    return t;
}

}  // namespace

const std::vector<std::string>& ImageBundler::names() {
    static const std::vector<std::string> out = [] {
        std::vector<std::string> v;
        // The map iterates in key order, which is what makes the result sorted.
        for (const auto& [name, file] : table()) v.push_back(name);
        return v;
    }();
    return out;
}

std::optional<std::string> ImageBundler::fileOf(std::string_view name) {
    auto it = table().find(name);
    if (it == table().end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> ImageBundler::nameForImageFile(std::string_view fileName) {
    // Without a dot, find gives npos and substr keeps the whole name. "duel2.small.png" gives
    // duel2, which is a key; "coins.png" gives coins, which is not, so the result is none.
    const std::string name(fileName.substr(0, fileName.find('.')));
    if (table().count(name)) return name;
    // The first level's picture of making friends carries no number.
    if (name == "makingFriends1") return std::string("makingFriends");
    return std::nullopt;
}

BitmapDataPtr ImageBundler::getImage(std::string_view name) {
    const auto file = fileOf(name);
    if (!file) return nullptr;
    return BitmapData::fromFile(FileSystem::applicationDirectory() + "/images/" + *file);
}

}  // namespace qx
