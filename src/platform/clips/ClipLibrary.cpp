/*
 * Builds movie clip instances from art described in JSON, parsing as little as a request needs.
 * create runs build, which asks find for a definition and then makes its children, nested clips
 * included, by recursion. A file's content moves through three stores: its text in unparsed, its
 * parsed file in pending and finished definitions in clips. Libraries made by fromBytes fill clips
 * up front, within limits. When two sources define the same name, the one known first keeps it.
 * Problems met while building are reported as warnings, and empty objects stand in.
 */
#include "platform/clips/ClipLibrary.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/FileSystem.h"
#include "platform/PlatformWarnings.h"
#include "platform/clips/ClipDefinition.h"
#include "platform/clips/ClipParser.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace qx {

namespace {

using Def = ClipDefinition;

void warn(const std::string& message) { PlatformWarnings::warn("ClipLibrary", message); }

// Sets the line and the fill, then draws the geometry. args must hold as many numbers as the kind
// reads: four for a rect or ellipse, three for a circle, five or six for a round rect. A solid
// fill needs at least one colour and one alpha.
void drawShape(Graphics& g, const Def::Shape& s) {
    // Shapes of a clip share one Graphics, so a shape without a line must clear the style set by
    // the one before it.
    if (s.line) g.lineStyle(s.line->width, s.line->color, s.line->alpha);
    else g.lineStyle();
    const Def::Fill& f = s.fill;
    if (f.kind == Def::Fill::Kind::Solid) {
        g.beginFill(f.colors.front(), f.alphas.front());
    } else if (f.kind != Def::Fill::Kind::None) {
        const Rectangle box = f.box.value_or(s.extent());
        // The file gives the angle in degrees and the matrix takes radians: 90 becomes about
        // 1.571.
        const Matrix m = Matrix::gradientBox(box.width, box.height, f.angle * std::numbers::pi / 180, box.x, box.y);
        g.beginGradientFill(f.kind == Def::Fill::Kind::Linear ? GradientType::Linear : GradientType::Radial, f.colors,
                            f.alphas, f.ratios, m);
    }
    const auto& a = s.args;
    switch (s.kind) {
        case Def::Shape::Kind::Rect: g.drawRect(a[0], a[1], a[2], a[3]); break;
        // A sixth number is the vertical radius: 8 and 4 draw corners 16 wide and 8 high, 8 alone
        // 16 by 16.
        case Def::Shape::Kind::RoundRect:
            // Radii in the data; the drawing takes the corner ellipse's size.
            g.drawRoundRect(a[0], a[1], a[2], a[3], 2 * a[4], 2 * (a.size() > 5 ? a[5] : a[4]));
            break;
        case Def::Shape::Kind::Circle: g.drawCircle(a[0], a[1], a[2]); break;
        case Def::Shape::Kind::Ellipse: g.drawEllipse(a[0], a[1], a[2], a[3]); break;
        case Def::Shape::Kind::Path: {
            Point start;
            for (const auto& step : s.path) {
                switch (step.op) {
                    case 'M':
                        g.moveTo(step.v[0], step.v[1]);
                        // Remembered for Z, which draws back to the latest M, so a path of several
                        // figures closes each one at its own start.
                        start = {step.v[0], step.v[1]};
                        break;
                    case 'L': g.lineTo(step.v[0], step.v[1]); break;
                    case 'Q': g.curveTo(step.v[0], step.v[1], step.v[2], step.v[3]); break;
                    case 'Z': g.lineTo(start.x, start.y); break;
                    default: break;
                }
            }
            break;
        }
    }
    if (f.kind != Def::Fill::Kind::None) g.endFill();
}

// The keyframes of a child, each with every property carried over from the ones before.
std::vector<MovieClip::Keyframe> keyframesOf(const Def::Child& c) {
    std::vector<MovieClip::Keyframe> out;
    // Lives outside the loop, which is how values carry over: with x 10 and alpha 0.5 at frame 1
    // and just x 40 at frame 5, the second keyframe gets x 40 and alpha 0.5.
    MovieClip::ChildState state;
    std::optional<std::uint32_t> tint;
    double tintAmount = 1;
    for (const Def::Key& k : c.keys) {
        if (k.x) state.x = *k.x;
        if (k.y) state.y = *k.y;
        if (k.scaleX) state.scaleX = *k.scaleX;
        if (k.scaleY) state.scaleY = *k.scaleY;
        if (k.rotation) state.rotation = *k.rotation;
        if (k.alpha) state.alpha = *k.alpha;
        if (k.visible) state.visible = *k.visible;
        if (k.width) state.width = *k.width;
        if (k.height) state.height = *k.height;
        if (k.tint) tint = *k.tint;
        if (k.tintAmount) tintAmount = *k.tintAmount;
        // Made anew per key, as the tint and its amount may come from different keys: a tint at
        // frame 1 and an amount of 0.3 at frame 5 use the amounts 1 and then 0.3. An amount has no
        // effect until some key has set a tint.
        state.color = tint ? ColorTransform::tint(*tint, tintAmount) : ColorTransform{};
        out.push_back({k.frame, state, k.tween});
    }
    return out;
}

}  // namespace

// The library's stores and lookups. A name is in clips or in pending, not in both, since add and
// readFile ask holderOf before storing. Entries of clips are not removed, and std::map keeps its
// elements in place, so the pointers that find and made return stay valid while more clips are
// read.
struct ClipLibrary::Impl {
    std::string directory;
    // Made from bytes: no file is read, and this names the root clip.
    bool fromBytes = false;
    std::string root;
    std::map<std::string, Def, std::less<>> clips;
    // Clips of files read whose definitions are not made yet: each is made when first asked for.
    std::map<std::string, std::shared_ptr<ClipParser::File>, std::less<>> pending;
    std::set<std::string> readFiles;
    // The text of files read but not parsed yet: none of their clips was asked for.
    std::map<std::string, std::string, std::less<>> unparsed;
    bool listed = false;
    bool readAll = false;
    // The folder's index: the file of each clip whose name does not say its file.
    std::optional<std::map<std::string, std::string, std::less<>>> index;
    std::map<std::string, BitmapDataPtr> bitmaps;  // shared by every instance

    // The file that holds a clip already known by that name, if any.
    std::optional<std::string> holderOf(std::string_view name) const {
        if (auto it = clips.find(name); it != clips.end()) return it->second.file;
        if (auto it = pending.find(name); it != pending.end()) return it->second->file();
        return std::nullopt;
    }

    void add(std::vector<Def> defs) {
        for (auto& d : defs) {
            if (const auto holder = holderOf(d.name)) {
                warn(d.file + ": clip \"" + d.name + "\" is also in " + *holder + "; this one is left out");
                continue;
            }
            std::string name = d.name;
            clips.emplace(std::move(name), std::move(d));
        }
    }

    // The text of a file, read from disk once.
    std::optional<std::string> take(const std::string& file) {
        if (auto it = unparsed.find(file); it != unparsed.end()) {
            std::string text = std::move(it->second);
            unparsed.erase(it);
            return text;
        }
        FileSystem::Failure failure;
        auto text = FileSystem::readFile((std::filesystem::path(directory) / file).string(), &failure);
        if (!text) warn(file + ": cannot be read (" + failure.message + "); its clips are missing");
        return text;
    }

    void readFile(const std::string& file) {
        // Marked before the attempt, so a file is read at most once, and one that cannot be read
        // is warned about once.
        if (!readFiles.insert(file).second) return;
        const auto text = take(file);
        if (!text) return;
        // Just the names are taken up now; made asks the File for a definition later. The entries
        // of one file share that File, and pending gives up its hold on it as they are made.
        const auto read = ClipParser::File::read(*text, file);
        for (const auto& name : read->names()) {
            if (const auto holder = holderOf(name)) {
                warn(file + ": clip \"" + name + "\" is also in " + *holder + "; this one is left out");
                continue;
            }
            pending.emplace(name, read);
        }
    }

    // The definition of a clip of a file read, made now if it was not yet.
    const Def* made(std::string_view name) {
        if (auto it = clips.find(name); it != clips.end()) return &it->second;
        auto it = pending.find(name);
        if (it == pending.end()) return nullptr;
        // Copied first: name may be the key erased here.
        std::string key = it->first;
        // Taken out of pending before the attempt, so a definition that cannot be made is not
        // tried again. This also lets makeEveryPending end, as a call for a pending name takes one
        // entry away whatever the outcome.
        const std::shared_ptr<ClipParser::File> file = std::move(it->second);
        pending.erase(it);
        std::optional<Def> def = file->take(key);
        if (!def) return nullptr;
        return &clips.emplace(std::move(key), std::move(*def)).first->second;
    }

    void makeEveryPending() {
        while (!pending.empty()) made(pending.begin()->first);
    }

    // Reads the text of every file not read yet, once.
    void listEveryFile() {
        if (listed) return;
        // Set before the folder check, so a missing folder is warned about once and later lookups
        // skip the scan.
        listed = true;
        if (!std::filesystem::is_directory(directory)) return warn("the clip folder " + directory + " is missing");
        for (const auto& f : listFiles()) {
            if (readFiles.count(f) || unparsed.count(f)) continue;
            FileSystem::Failure failure;
            if (auto text = FileSystem::readFile((std::filesystem::path(directory) / f).string(), &failure)) {
                unparsed.emplace(f, std::move(*text));
            } else {
                readFiles.insert(f);
                warn(f + ": cannot be read (" + failure.message + "); its clips are missing");
            }
        }
    }

    // Whether a file's text defines a clip of that name: the name as a key ("name":).
    static bool defines(std::string_view text, std::string_view name) {
        // A search in the text that costs no parsing. For door, "door": counts as a definition and
        // "clip": "door" does not, as no colon follows. A key of that name elsewhere in the file
        // also matches, which costs a parse but gives no wrong clip, since made decides.
        const std::string quoted = "\"" + std::string(name) + "\"";
        for (auto at = text.find(quoted); at != std::string_view::npos; at = text.find(quoted, at + 1)) {
            auto next = at + quoted.size();
            while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
            if (next < text.size() && text[next] == ':') return true;
        }
        return false;
    }

    // Parses the files that define name, of those not parsed yet.
    void readFilesDefining(std::string_view name) {
        listEveryFile();
        // Collected first, because readFile takes entries out of unparsed and would break the loop
        // over it. The files come in name order, so of several that define the name the first
        // keeps it.
        std::vector<std::string> files;
        for (const auto& [file, text] : unparsed)
            if (defines(text, name)) files.push_back(file);
        for (const auto& f : files) readFile(f);
    }

    // The index file, read once: a line per clip, its name and its file split by a tab.
    const std::map<std::string, std::string, std::less<>>& indexed() {
        if (index) return *index;
        // Filled in before the checks, so a missing or unreadable index leaves an empty map and is
        // not looked for again.
        index.emplace();
        const std::string path = (std::filesystem::path(directory) / INDEX_FILE).string();
        if (!FileSystem::isReadableFile(path)) return *index;
        FileSystem::Failure failure;
        const auto text = FileSystem::readFile(path, &failure);
        if (!text) {
            warn(std::string(INDEX_FILE) + ": cannot be read (" + failure.message + ")");
            return *index;
        }
        std::string_view rest(*text);
        while (!rest.empty()) {
            const std::string_view line = rest.substr(0, rest.find('\n'));
            // Skips the line and its newline: door, a tab and props.json make 15 + 1 characters. A
            // last line without a newline has none to skip, so min keeps the step within rest.
            rest.remove_prefix(std::min(rest.size(), line.size() + 1));
            const auto tab = line.find('\t');
            // A line needs a name, a tab and a file; others are passed over. For a name listed
            // twice, emplace keeps the first.
            if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) continue;
            index->emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
        }
        return *index;
    }

    std::vector<std::string> listFiles() const {
        std::vector<std::string> out;
        std::error_code ec;
        // With ec, a folder that cannot be opened gives an empty list instead of an exception.
        // Subfolders are not entered.
        for (const auto& e : std::filesystem::directory_iterator(directory, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().filename().string());
        // The iterator's order is unspecified; sorting makes the result the same on each run.
        std::sort(out.begin(), out.end());
        return out;
    }

    void readEveryFile() {
        if (readAll) return;
        readAll = true;
        listEveryFile();
        std::vector<std::string> files;
        for (const auto& [file, text] : unparsed) files.push_back(file);
        for (const auto& f : files) readFile(f);
        makeEveryPending();
    }

    // Searches from cheap to costly: clips already known, the file named by the part before the
    // first underscore (ui_button leads to ui.json), the index, then the text of the remaining
    // files. After a file is read made is asked again, since the file may not hold the name after
    // all. A name found nowhere makes the library read the text of its files once; later misses
    // just search the texts still unparsed.
    const Def* find(std::string_view name) {
        if (const Def* def = made(name)) return def;
        if (fromBytes) return nullptr;
        const auto cut = name.find('_');
        if (cut != std::string_view::npos && cut > 0) {
            const std::string file = std::string(name.substr(0, cut)) + ".json";
            if (!readFiles.count(file) && FileSystem::isReadableFile((std::filesystem::path(directory) / file).string())) {
                readFile(file);
                if (const Def* def = made(name)) return def;
            }
        }
        // The index names the file of a clip without its own file.
        const auto& files = indexed();
        if (auto it = files.find(name); it != files.end() && !readFiles.count(it->second)) {
            readFile(it->second);
            if (const Def* def = made(name)) return def;
        }
        // Any file may hold a name without its own file: those whose text defines it are parsed.
        readFilesDefining(name);
        return made(name);
    }

    BitmapDataPtr bitmap(const std::string& path) {
        if (fromBytes) return nullptr;
        if (auto it = bitmaps.find(path); it != bitmaps.end()) return it->second;
        // Paths start at the folder above the clips: for assets/clips, art/door.png is
        // assets/art/door.png.
        const auto file = std::filesystem::path(directory).parent_path() / path;
        auto data = BitmapData::fromFile(file.string());
        // A null result is stored too, so a missing picture is tried once per library, not per
        // instance.
        bitmaps.emplace(path, data);
        return data;
    }

    // Makes one instance, or an empty clip when the name is unknown or nested in itself, so
    // callers never get null. stack holds the names being built, from the outermost clip down;
    // from says, for warnings, which child asked.
    MovieClipPtr build(std::string_view name, std::vector<std::string>& stack, const std::string& from) {
        auto clip = std::make_shared<MovieClip>();
        const Def* def = find(name);
        if (!def) {
            warn((from.empty() ? "" : from + ": ") + "no clip \"" + std::string(name) + "\" in " + directory +
                 "; an empty clip stands in");
            return clip;
        }
        // With a holding b and b holding a, the stack is a, b when a comes up again, and the
        // recursion ends here. Names are popped when done, so the same clip may be used twice side
        // by side.
        if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
            std::string path;
            for (const auto& s : stack) path += s + " > ";
            warn(def->file + ": clip \"" + def->name + "\" holds itself (" + path + def->name +
                 "); an empty clip stands in");
            return clip;
        }
        stack.emplace_back(name);
        clip->setLinkageName(def->name);
        clip->setTotalFrames(def->frames);
        for (const auto& l : def->labels) clip->addFrameLabel(l.name, l.frame);
        for (const auto& s : def->graphics) drawShape(clip->graphics(), s);
        const std::string where = def->file + ": clip \"" + def->name + "\"";
        for (const auto& c : def->children) {
            DisplayObjectPtr child = makeChild(c, stack, where);
            child->setName(c.name);
            clip->addTimelineChild(child, c.firstFrame, c.lastFrame, keyframesOf(c));
        }
        MovieClip* self = clip.get();  // actions belong to the clip and end with it
        // Checked while building, so a wrong target is reported even if its frame is never
        // entered. The action stays in place.
        for (const auto& [frame, actions] : def->actions)
            for (const auto& a : actions)
                if (!a.child.empty()) checkChildAction(*def, a, where);
        for (const auto& [frame, actions] : def->actions) {
            // The file counts frames from 1, setTimelineAction from 0: frame 5 goes in as 4. The
            // actions are copied into the handler, so it needs nothing from the library when it
            // runs.
            clip->setTimelineAction(frame - 1, [self, actions = actions] {
                for (const auto& a : actions) {
                    if (!a.child.empty()) {
                        runChildAction(*self, a);
                        continue;
                    }
                    switch (a.kind) {
                        case Def::Action::Kind::Stop: self->stop(); break;
                        case Def::Action::Kind::Play: self->play(); break;
                        case Def::Action::Kind::GotoAndPlay:
                            a.label.empty() ? self->gotoAndPlay(a.frame) : self->gotoAndPlay(a.label);
                            break;
                        case Def::Action::Kind::GotoAndStop:
                            a.label.empty() ? self->gotoAndStop(a.frame) : self->gotoAndStop(a.label);
                            break;
                        case Def::Action::Kind::Dispatch: self->dispatchEvent(std::make_shared<Event>(a.label)); break;
                    }
                }
            });
        }
        stack.pop_back();
        clip->begin();
        return clip;
    }

    // A child's go-to needs a nested clip of that name holding the frame or label.
    void checkChildAction(const Def& def, const Def::Action& a, const std::string& where) {
        const auto c = std::find_if(def.children.begin(), def.children.end(), [&](const Def::Child& child) {
            return child.name == a.child && child.kind == Def::Child::Kind::Clip;
        });
        const Def* target = c == def.children.end() ? nullptr : find(c->clip);
        if (!target) return warn(where + ": an action goes to \"" + a.child + "\", which is no child clip");
        const bool known = a.label.empty() ? a.frame <= target->frames
                                           : std::any_of(target->labels.begin(), target->labels.end(),
                                                         [&](const FrameLabel& l) { return l.name == a.label; });
        if (!known)
            warn(where + ": an action goes to " + (a.label.empty() ? "frame " + std::to_string(a.frame) : "\"" + a.label + "\"") +
                 ", which child \"" + a.child + "\" does not have");
    }

    static void runChildAction(MovieClip& self, const Def::Action& a) {
        // Looked up when the action runs, as the children present change with the frame. If there
        // is no such clip then, nothing happens.
        auto child = std::dynamic_pointer_cast<MovieClip>(self.getChildByName(a.child));
        if (!child) return;
        if (a.kind == Def::Action::Kind::GotoAndPlay)
            a.label.empty() ? child->gotoAndPlay(a.frame) : child->gotoAndPlay(a.label);
        else
            a.label.empty() ? child->gotoAndStop(a.frame) : child->gotoAndStop(a.label);
    }

    DisplayObjectPtr makeChild(const Def::Child& c, std::vector<std::string>& stack, const std::string& where) {
        switch (c.kind) {
            case Def::Child::Kind::Shape: {
                auto shape = std::make_shared<Shape>();
                for (const auto& s : c.shapes) drawShape(shape->graphics(), s);
                return shape;
            }
            case Def::Child::Kind::Text: {
                auto field = std::make_shared<TextField>();
                const Def::Text& t = c.text;
                field->setDefaultTextFormat(t.format);
                field->setEmbedFonts(t.embedFonts);
                field->setWordWrap(t.wordWrap);
                field->setMultiline(t.multiline);
                field->setSelectable(t.selectable);
                field->setWidth(t.width);
                field->setHeight(t.height);
                if (t.html) field->setHtmlText(t.text);
                else field->setText(t.text);
                field->setAutoSize(t.autoSize);
                return field;
            }
            case Def::Child::Kind::Bitmap: {
                auto data = bitmap(c.bitmap);
                if (!data) warn(where + ": the picture " + c.bitmap + " cannot be read; an empty bitmap stands in");
                return std::make_shared<Bitmap>(data, c.smoothing);
            }
            case Def::Child::Kind::Clip: return build(c.clip, stack, where + " child \"" + c.name + "\"");
        }
        return std::make_shared<Shape>();
    }
};

namespace {

// The display objects one instance of a clip makes (itself, its children, nested clips in
// full), counted up to cap; cycles count as one empty clip, as the build makes them.
std::size_t objectsOf(const std::map<std::string, Def, std::less<>>& clips, const std::string& name,
                      std::map<std::string, std::size_t>& counted, std::set<std::string>& open, std::size_t cap) {
    // A count is kept per clip, so one used in many places is walked once. If b holds ten shapes
    // it makes 11 objects, and a clip with ten children b makes 1 + 10 * 11 = 111.
    if (auto it = counted.find(name); it != counted.end()) return it->second;
    auto def = clips.find(name);
    if (def == clips.end() || open.count(name)) return 1;
    open.insert(name);
    std::size_t total = 1;
    for (const auto& c : def->second.children) {
        total += c.kind == Def::Child::Kind::Clip ? objectsOf(clips, c.clip, counted, open, cap) : 1;
        if (total > cap) break;
    }
    open.erase(name);
    counted[name] = total;
    return total;
}

}  // namespace

// Makes a library from bytes in memory, or returns a null one with the reason. The checks go from
// cheap to costly: the size before parsing, the root's name before the definitions, then the
// frames and the object count, before any instance is built.
ClipLibrary::Loaded ClipLibrary::fromBytes(std::string_view bytes, const std::string& source, const Limits& limits) {
    if (bytes.size() > limits.maxBytes)
        return {nullptr, source + ": " + std::to_string(bytes.size()) + " bytes, more than the " +
                             std::to_string(limits.maxBytes) + " a library may have"};
    QJsonParseError parseError;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &parseError);
    // A text that does not parse gives a null document, so this covers broken JSON as well as a
    // list at the top.
    if (!document.isObject()) return {nullptr, source + ": not a clip library (" + parseError.errorString().toStdString() + ")"};
    const QJsonValue rootName = document.object().value("root");
    if (!rootName.isString()) return {nullptr, source + ": the library names no root clip"};
    auto library = std::make_shared<ClipLibrary>(std::string());
    Impl& impl = *library->_impl;
    impl.fromBytes = true;
    impl.root = rootName.toString().toStdString();
    std::vector<Def> defs = ClipParser::parse(bytes, source);
    // Such art only moves its own timeline: events it would send could reach the app's listeners.
    for (Def& def : defs)
        for (auto& [frame, actions] : def.actions)
            std::erase_if(actions, [](const Def::Action& a) { return a.kind == Def::Action::Kind::Dispatch; });
    impl.add(std::move(defs));
    if (!impl.clips.count(impl.root)) return {nullptr, source + ": no root clip \"" + impl.root + "\""};
    for (const auto& [name, def] : impl.clips)
        if (def.frames > limits.maxFrames)
            return {nullptr, source + ": clip \"" + name + "\" has " + std::to_string(def.frames) + " frames, more than " +
                                 std::to_string(limits.maxFrames)};
    std::map<std::string, std::size_t> counted;
    std::set<std::string> open;
    if (objectsOf(impl.clips, impl.root, counted, open, limits.maxObjects) > limits.maxObjects)
        return {nullptr, source + ": the root clip makes more than " + std::to_string(limits.maxObjects) + " objects"};
    return {std::move(library), {}};
}

ClipLibrary::Loaded ClipLibrary::fromBytes(std::string_view bytes, const std::string& source) {
    return fromBytes(bytes, source, Limits());
}

// Set by fromBytes alone; a library over a folder leaves it empty.
const std::string& ClipLibrary::root() const { return _impl->root; }

ClipLibrary::ClipLibrary(std::string directory) : _impl(std::make_unique<Impl>()) {
    _impl->directory = std::move(directory);
}

ClipLibrary::~ClipLibrary() = default;

ClipLibrary& ClipLibrary::instance() {
    static ClipLibrary library(defaultDirectory());
    return library;
}

std::string ClipLibrary::defaultDirectory() { return std::string(QX_ASSETS_DIR) + "/clips"; }

const std::string& ClipLibrary::directory() const { return _impl->directory; }

MovieClipPtr ClipLibrary::create(std::string_view linkageName) {
    std::vector<std::string> stack;
    return _impl->build(linkageName, stack, "");
}

bool ClipLibrary::has(std::string_view linkageName) { return _impl->find(linkageName) != nullptr; }

std::vector<std::string> ClipLibrary::names() {
    // All files are read and their clips made first, so a clip whose definition fails is left out.
    // The map gives the names in sorted order.
    _impl->readEveryFile();
    std::vector<std::string> out;
    for (const auto& [name, def] : _impl->clips) out.push_back(name);
    return out;
}

std::vector<std::string> ClipLibrary::files() const { return _impl->listFiles(); }

std::string ClipLibrary::makeIndex() {
    _impl->readEveryFile();
    std::string out;
    for (const auto& [name, def] : _impl->clips) {
        const auto cut = name.find('_');
        // find reaches these by their prefix, so they need no line: ui_button in ui.json is left
        // out, door in props.json is written.
        if (cut != std::string::npos && cut > 0 && def.file == name.substr(0, cut) + ".json") continue;
        out += name + "\t" + def.file + "\n";
    }
    return out;
}

void ClipLibrary::addJson(std::string_view json, const std::string& source) {
    // These go straight into clips, so they win over a clip of the same name in a file read later.
    _impl->add(ClipParser::parse(json, source));
}

}  // namespace qx
