/*
 * Serves smileys in two separate ways: as pictures drawn from one labelled clip, and as text codes
 * that replace tags in a message. The picture side shares class-wide state: a flag, a store of
 * drawn pictures by label, and the clip with its index from label to frame. getSmiley initialises
 * when needed, looks in the store and draws on a miss. The text side reads a fixed table and needs
 * no initialisation. reset drops the picture state, and the table stays.
 */
#include "chat/SmileyManager.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "app/GameServiceFactories.h"
#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"

namespace qx {

namespace {

const bool smileyManagerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("smileyManager", [](Game&) {
    SmileyManager::init();
    GameServiceFactories::Made made;
    // The manager is class-wide; the game keeps its picture store alive through this handle.
    made.object = std::make_shared<bool>(SmileyManager::isInitialised());
    return made;
});

// "(" + the label without its leading "_" and its hyphens + ")".
std::string bracketed(std::string_view label) {
    // The label must not be empty, since substr(1) would throw. "_didnt-hear-it" becomes
    // "(didnthearit)".
    std::string out = "(";
    for (char c : label.substr(1))
        if (c != '-') out += c;
    return out + ")";
}

// The clip and the pictures go with the rest of the game's state (tests, the app's end).
const InstanceResets::Registration smileyManagerResetRegistration(InstanceResets::Game, &SmileyManager::reset);

std::vector<std::pair<std::string, std::string>> makeTable() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const char* label :
         {"_fist", "_coffee", "_lightsaber", "_facepalm", "_fire", "_hankey", "_pencil", "_microphone", "_football",
          "_alien", "_phone", "_didnt-hear-it", "_candle", "_cool", "_icecream", "_moon", "_rose", "_wait", "_angel",
          "_in-your-face", "_baseball-bat", "_umbrella", "_wine", "_lightning", "_wasnt-me", "_ghost", "_airplane",
          "_sparkles", "_sword", "_clap", "_smirk", "_bomb", "_skull", "_cigarette", "_wave", "_snowman",
          "_hearts-flying", "_crown", "_checkmark", "_ok", "_blush", "_didnt-see-it", "_flower", "_giggle", "_nerd",
          "_light-bulb", "_rainbow", "_mask", "_ring", "_soccerball", "_apple"})
        rows.emplace_back(label, bracketed(label));
    // These rows spell out their code instead of deriving it; "_present", for one, keeps its
    // underscore, which bracketed would drop.
    const std::pair<const char*, const char*> own[] = {
        {"_pirate-flag", "(pirate)"}, {"_thinking", "(think)"}, {"_thumbs-down", "(no)"}, {"_thumbs-up", "(yes)"},
        {"_4-leaf-clover", "(clover)"}, {"_hamburger-fries", "(food)"}, {"_peace-symbol", "(peace)"},
        {"_controller", "(game)"}, {"_music-note", "(music)"}, {"_scream", "(fear)"}, {"_sleeping", "(sleep)"},
        {"_worried", "(worry)"}, {"_tada", "(party)"}, {"_heartEyes", "(inlove)"}, {"_cross", "(fingercross)"},
        {"_cloud-raining", "(rain)"}, {"_waiting", "(late)"}, {"_dollars", "(money)"}, {"_lalala", "(lala)"},
        {"_closed-lock", "(padlock)"}, {"_yawning", "(yawn)"}, {"_heart-with-arrow", "(cupid)"},
        {"_slapping", "(slap)"}, {"___D", "(evil)"}, {"__@", "(angry)"}, {"_present", "(_present)"},
        {"_unamused", ":("}, {"__D", ":D"}, {"__O", ":O"}, {"___P", ":P"}, {"__))", ":)"}, {"_;)", ";)"},
        {"_kissing", ":*"}, {"_D__", ":S"}, {"_my-lips-are-sealed", ":X"}, {"___", ":|"}, {"____", ":\\"},
        {"_heart", "<3"}, {"_T_T", "T.T"}, {"_DX", "DX"}, {"_XD", "XD"},
        {"_ninja", "(ninja)"}, {"_lips", "(lips)"}, {"_v-hand", "(victory)"}, {"_sports-car", "(car)"},
        {"_tv", "(tv)"}, {"_hand", "(hand)"}, {"_bat", "(bat)"}, {"_sun", "(sun)"}, {"_broken-heart", "</3"},
        {"_O_o", "O.o"},
    };
    for (const auto& [label, code] : own) rows.emplace_back(label, code);
    return rows;
}

// Indexes the table by label once, on the first lookup. emplace keeps the earlier row should a
// label appear twice.
const std::map<std::string, std::string>& codes() {
    static const std::map<std::string, std::string> byLabel = [] {
        std::map<std::string, std::string> out;
        for (const auto& [label, code] : SmileyManager::SMILEYS_REPLACEMENTS()) out.emplace(label, code);
        return out;
    }();
    return byLabel;
}

// The label of a tag: its first double-quoted value up to the first blank; none without quotes.
std::optional<std::string> labelOf(std::string_view tag) {
    const std::size_t open = tag.find('"');
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = tag.find('"', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view value = tag.substr(open + 1, close - open - 1);
    // Without a blank, find returns npos and the whole value is kept; "_cool big" gives "_cool".
    return std::string(value.substr(0, value.find(' ')));
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& SmileyManager::SMILEYS_REPLACEMENTS() {
    static const std::vector<std::pair<std::string, std::string>> rows = makeTable();
    return rows;
}

// Null means the label is not in the table. The pointer leads into a static map that is not
// changed after it is built, so it stays valid.
const std::string* SmileyManager::codeOf(const std::string& label) {
    const auto& table = codes();
    auto it = table.find(label);
    return it == table.end() ? nullptr : &it->second;
}

// A static inside the function is built on first use, so code that runs during static
// initialisation can reach it too.
std::map<std::string, BitmapDataPtr>& SmileyManager::store() {
    static std::map<std::string, BitmapDataPtr> pictures;
    return pictures;
}

bool& SmileyManager::initialised() {
    static bool done = false;
    return done;
}

bool SmileyManager::isInitialised() { return initialised(); }

void SmileyManager::init() {
    // A repeated call must not throw away the pictures already drawn.
    if (initialised()) return;
    initialised() = true;
    store().clear();
    source() = Source();
}

SmileyManager::Source& SmileyManager::source() {
    static Source s;
    return s;
}

BitmapDataPtr SmileyManager::draw(const std::string& label) {
    Source& s = source();
    // The flag is set before the clip is made, so a clip that cannot be created is not tried again
    // until init or reset replaces the source.
    if (!s.indexed) {
        // The clip is made, and its labels read, for the first picture asked.
        s.indexed = true;
        s.clip = ClipLibrary::instance().create(LINKAGE_NAME);
        if (!s.clip) return nullptr;
        s.clip->setWidth(CLIP_SIZE);
        s.clip->setHeight(CLIP_SIZE);
        s.clip->stop();
        // Frames count from 1. try_emplace keeps the first frame that bears a label, so later
        // frames reporting the same one do not move it.
        for (int frame = 1; frame <= s.clip->totalFrames(); ++frame) {
            s.clip->gotoAndStop(frame);
            if (const std::string name = s.clip->currentFrameLabel(); !name.empty()) s.frames.try_emplace(name, frame);
        }
    }
    // The clip is checked again here because calls after a failed creation skip the block above.
    const auto frame = s.frames.find(label);
    if (!s.clip || frame == s.frames.end()) return nullptr;
    s.clip->gotoAndStop(frame->second);
    auto picture = std::make_shared<BitmapData>(PICTURE_SIZE, PICTURE_SIZE, true, 0);
    // In the clip's own coordinates: the art is drawn at twice the shown size.
    picture->draw(*s.clip);
    // Only a successful drawing is stored; an unknown label comes back through draw each time, but
    // costs just the index lookup.
    store()[label] = picture;
    return picture;
}

BitmapDataPtr SmileyManager::pictureOf(const std::string& name) {
    auto it = store().find(name);
    if (it != store().end()) return it->second;
    // Each picture is drawn when first asked for, once.
    return initialised() ? draw(name) : nullptr;
}

std::shared_ptr<Bitmap> SmileyManager::getSmiley(const std::string& name) {
    // After a reset, the next request sets the manager up again here.
    if (!initialised()) init();
    if (BitmapDataPtr picture = pictureOf(name)) return std::make_shared<Bitmap>(picture, true);
    Logger::log("Smiley not found:", name, LogLevel::ERROR);
    // Callers get a bitmap even for an unknown name: a plain white 45 by 45 square.
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(45, 45, false, 0xFFFFFFFF), true);
}

// With <s id="_thumbs-up"/> in the text, the label is "_thumbs-up" and the tag becomes "(yes)".
std::string SmileyManager::replaceTags(const std::string& text) {
    // The tags in order: "<", an optional "/", at least one character other than ">", then "/>".
    std::vector<std::string> tags;
    for (std::size_t start = text.find('<'); start != std::string::npos; start = text.find('<', start + 1)) {
        const std::size_t end = text.find('>', start + 1);
        if (end == std::string::npos) break;
        // Three places past the start is the shortest match, as in "<a/>", where start is 0 and
        // end is 3; "</>" is passed over. After a rejected ">", the search goes on from the next
        // "<".
        if (end >= start + 3 && text[end - 1] == '/') {
            tags.push_back(text.substr(start, end - start + 1));
            start = end;
        }
    }
    std::string out = text;
    // Marks where the handled part of the output ends. Searching from there gives each repeated
    // tag its own occurrence and keeps inserted codes from being searched.
    std::size_t from = 0;
    for (const std::string& tag : tags) {
        const std::optional<std::string> label = labelOf(tag);
        const std::size_t at = out.find(tag, from);
        if (at == std::string::npos) continue;
        // A tag without a quoted value stays in the text as it is.
        if (!label) {
            from = at + tag.size();
            continue;
        }
        const std::string* code = codeOf(*label);
        // A label without a code is put in as bare text, so the tag disappears either way.
        const std::string& replacement = code ? *code : *label;
        out.replace(at, tag.size(), replacement);
        from = at + replacement.size();
    }
    return out;
}

// Clearing the flag as well lets the next init run in full instead of returning early.
void SmileyManager::reset() {
    store().clear();
    source() = Source();
    initialised() = false;
}

}  // namespace qx
