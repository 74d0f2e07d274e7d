/*
 * Shows a form with a drop-down of reasons and a comment input, and posts what was picked as a
 * single report to the game server. The constructor settles which reasons are offered, and the
 * form is built once the screen reaches the stage. Taps on the drop-down and on the send button
 * are gated by _sending and _sent, and _sendUsed stops a second send until a refusal clears it.
 * The comment lives in a native input found by a shared id, so it is frozen, hidden and disposed
 * separately from the clips. The reply ends in onAnswer, which either reopens the form or moves it
 * to the thanks frame.
 */
#include "songs/ReportSongScreen.h"

#include <algorithm>
#include <utility>

#include "app/Game.h"
#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "core/value/Json.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "quiz/Song.h"
#include "server/IGameHost.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "ui/FontManager.h"
#include "ui/INativeText.h"
#include "ui/ISoundManager.h"
#include "ui/IStageText.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingOverlay.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/DropDownLabelLayout.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/NativeTextInputHelper.h"
#include "ui/helpers/StateTextInputHelper.h"

// Missing arguments become null values: with none given the screen has no song and no playlist.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ReportSongScreen, "songs", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::ReportSongScreen>(a.empty() ? qx::Value() : a[0], a.size() > 1 ? a[1] : qx::Value()));
});

namespace qx {

namespace {

// Translation key of a reason, then the text sent to the server for it. The order here is the
// order in the drop-down, and the first reason kept is the one chosen at the start.
constexpr std::pair<const char*, const char*> REASONS[] = {
    {"REPORT_SONG_WRONG_PLAYLIST", "Wrong Playlist"},   {"REPORT_SONG_PREVIEW_PROBLEM", "Preview Problem"},
    {"REPORT_SONG_WRONG_VERSION", "Karaoke/Cover"},     {"REPORT_SONG_WRONG_ARTIST_SONG", "Wrong Artist"},
    {"REPORT_SONG_EXPLICIT_LYRICS", "Explicit Lyrics"}, {"REPORT_SONG_OTHER", "Other"}};
// Frames of the dropDown clip. The open list leaves out the chosen reason, so six reasons need
// five buttons and five reasons need four.
constexpr int FRAME_CLOSED = 1;
constexpr int FRAME_FIVE_OPTIONS = 2;
constexpr int FRAME_FOUR_OPTIONS = 3;
// A frame of the form clip, not of the drop-down, so sharing the number 2 with FRAME_FIVE_OPTIONS
// is no clash.
constexpr int FRAME_THANKS = 2;
constexpr double OVERLAY_OPACITY = 0.6;

// Without a translation manager the key itself is shown.
std::string reportSongScreenTranslate(const std::string& key) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key) : key;
}

// A Song is shared as it is and a plain record is wrapped in a new one. Other values give null,
// which reportFields sends as an empty song id.
std::shared_ptr<Song> songOf(const Value& song) {
    if (auto held = song.as<Song>()) return held;
    if (song.isObject()) return std::make_shared<Song>(song);
    return nullptr;
}

}  // namespace

ReportSongScreen::ReportSongScreen(const Value& song, const Value& playlistId)
    : BasicScreen(PAGE_NAME, std::string("REPORT_SONG")), _song(songOf(song)) {
    // An empty id counts as no playlist. _playlistId then decides three things: whether the
    // wrong-playlist reason is offered, which frame the open list uses and whether a playlist
    // field is sent.
    if (!playlistId.isNull() && !playlistId.toText().empty()) _playlistId = playlistId.toText();
    for (const auto& [key, text] : REASONS)
        if (_playlistId || std::string(key) != "REPORT_SONG_WRONG_PLAYLIST") _reasons.emplace_back(key);
    // The target check ignores a removal event that concerns another display object.
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) Game::disposeNativeText(COMMENT_INPUT);
    }, _life);
}

ReportSongScreen::~ReportSongScreen() {
    _life.end();
    Game::disposeNativeText(COMMENT_INPUT);
}

// A key that is not in REASONS comes back unchanged.
std::string ReportSongScreen::reasonText(const std::string& key) {
    for (const auto& [k, text] : REASONS)
        if (key == k) return text;
    return key;
}

void ReportSongScreen::onAddedToStage(Event& event) {
    BasicScreen::onAddedToStage(event);
    if (auto stage = UIUtils::stage()) stage->setColor(0xFFFFFF);
    buildForm();
}

// --- Building

void ReportSongScreen::buildForm() {
    _form = ClipLibrary::instance().create(FORM_LINKAGE);
    // With an empty clip in its place, the child lookups below find nothing and their steps are
    // skipped.
    if (!_form) _form = std::make_shared<MovieClip>();
    _form->gotoAndStop(1);
    const double scale = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    _form->setScaleX(scale);
    _form->setScaleY(scale);
    // The bounds are in the form's own unscaled coordinates, hence the factor on both size and
    // offset. With a stage 800 wide, box.x -50, box.width 300 and scale 2, x is (800 - 600) / 2 +
    // 100 = 200, so the art spans 100 to 700 and is centred even though its origin is not at its
    // left edge.
    const Rectangle box = _form->getBounds(_form.get());
    _form->setX((UIUtils::stageWidth() - box.width * scale) / 2 - box.x * scale);
    _form->setY((UIUtils::stageHeight() - box.height * scale) / 2 - box.y * scale);
    // Index 0 keeps the form beneath the children the screen already has.
    addChildAt(_form, 0);

    buildComment();
    if (auto drop = dropDown()) {
        drop->gotoAndStop(FRAME_CLOSED);
        // Captured before the first reason is written, so that the layout kept is the one the
        // field was built with.
        if (auto field = mainText()) _mainLayout.capture(*field);
        writeReason(mainText(), _reasons[_chosen]);
        if (auto area = drop->getChildByName("clickArea"))
            area->addEventListener(MouseEvent::CLICK, [this] { tapDropDown(); }, _life);
        if (auto field = mainText()) ButtonHelper::setupTextFieldActingLikeButton(field, true);
    }
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(_form->getDescendantAs<TextField>("whyText"), "REPORT_SONG_WHY", {}, false, false);
    if (auto send = _form->getDescendantAs<MovieClip>("sendButton")) {
        if (ITranslationManager* t = UIUtils::translationManager())
            t->setText(send->getDescendantAs<TextField>("textfield"), "REPORT_SONG_SEND_REPORT");
        ButtonHelper::setupButton(send);
        send->addEventListener(MouseEvent::CLICK, [this] { tapSend(); }, _sendLife);
    }
}

void ReportSongScreen::buildComment() {
    auto outline = _form->getDescendantAs<MovieClip>("commentText");
    auto field = outline ? outline->getDescendantAs<TextField>("text") : nullptr;
    if (!field) return;
    _placeholder = std::make_unique<NativeTextInputHelper>(field, PLACEHOLDER_KEY, 0.5);
    StateTextInputHelper::setup(outline, nullptr);
    StateTextInputHelper::addFocusEvents(outline, field);
    // The native input can call back independently of this screen's life, so both callbacks check
    // the guard before they touch a member.
    const Guard alive = _life.guard();
    auto native = Game::replaceTextFieldInstance(field, COMMENT_INPUT, [this, alive](INativeText&) {
        if (!alive.expired() && _placeholder) _placeholder->onFocusIn();
    });
    if (!native) return;
    _placeholder->setNativeText(native);
    native->setOnFocusOutCallback([this, alive] {
        if (!alive.expired() && _placeholder) _placeholder->onFocusOut();
    });
}

// Looked up by id on each use and not kept as a member, because the input is disposed at several
// points. Callers must test for null.
std::shared_ptr<INativeText> ReportSongScreen::input() const { return Game::getNativeTextById(COMMENT_INPUT); }

std::shared_ptr<MovieClip> ReportSongScreen::dropDown() const {
    return _form ? _form->getDescendantAs<MovieClip>("dropDown") : nullptr;
}

std::shared_ptr<TextField> ReportSongScreen::mainText() const {
    auto drop = dropDown();
    return drop ? drop->getDescendantAs<TextField>("mainText") : nullptr;
}

void ReportSongScreen::writeReason(const std::shared_ptr<TextField>& field, const std::string& key) {
    DropDownLabelLayout::write(field, reportSongScreenTranslate(key));
}

// --- The drop-down

bool ReportSongScreen::isDropDownOpen() const {
    // A missing drop-down counts as closed.
    auto drop = dropDown();
    return drop && drop->currentFrame() != FRAME_CLOSED;
}

void ReportSongScreen::tapDropDown() {
    if (_sending || _sent) return;
    UIUtils::playClick();
    if (isDropDownOpen()) closeDropDown();
    else openDropDown();
}

void ReportSongScreen::openDropDown() {
    auto drop = dropDown();
    if (!drop) return;
    // A native input would cover the list.
    if (auto field = input()) {
        field->freeze();
        if (auto stageText = field->stageText()) stageText->setVisible(false);
    }
    drop->gotoAndStop(_playlistId ? FRAME_FIVE_OPTIONS : FRAME_FOUR_OPTIONS);
    // Ends the listeners of an earlier opening, since each button is bound again to whatever
    // reason it shows this time.
    _optionsLife.end();
    int number = 1;
    for (std::size_t i = 0; i < _reasons.size(); ++i) {
        // The chosen reason already stands in the main text. Buttons are numbered without a gap:
        // with six reasons and _chosen 2, reasons 0 and 1 go to button1 and button2, and reasons
        // 3, 4 and 5 to button3, button4 and button5.
        if (i == _chosen) continue;
        auto button = drop->getDescendantAs<MovieClip>("button" + std::to_string(number++));
        if (!button) continue;
        writeReason(button->getDescendantAs<TextField>("textfield"), _reasons[i]);
        // Captures the index into _reasons, which differs from the button number.
        button->addEventListener(MouseEvent::CLICK, [this, i] {
            UIUtils::playClick();
            chooseOption(i);
        }, _optionsLife);
    }
    if (auto area = drop->getChildByName("clickArea"))
        area->addEventListener(MouseEvent::CLICK, [this] { tapDropDown(); }, _optionsLife);
}

void ReportSongScreen::chooseOption(std::size_t reason) {
    // A stale index or a tap after the list has closed changes nothing.
    if (reason >= _reasons.size() || !isDropDownOpen()) return;
    // Set before closing, because closeDropDown writes the main text from _chosen.
    _chosen = reason;
    closeDropDown();
}

void ReportSongScreen::closeDropDown() {
    auto drop = dropDown();
    if (!drop) return;
    _optionsLife.end();
    drop->gotoAndStop(FRAME_CLOSED);
    if (auto field = mainText(); field && _mainLayout.isCaptured()) {
        // The layout goes back first, so the new reason is fitted to the field as built and not to
        // what the previous text left behind.
        _mainLayout.restore(*field);
        writeReason(field, _reasons[_chosen]);
    }
    // Undoes the freeze and the hiding done by openDropDown.
    if (auto field = input()) {
        field->unfreeze();
        if (auto stageText = field->stageText()) stageText->setVisible(true);
    }
}

// --- Sending

Value ReportSongScreen::reportFields() const {
    std::string comment;
    if (auto field = input()) comment = field->text();
    // An input that still holds the translated placeholder is sent as an empty comment.
    if (comment == reportSongScreenTranslate(PLACEHOLDER_KEY)) comment.clear();
    // A missing session or user id is sent as an empty string. The reason goes out as its fixed
    // text from REASONS, whatever language the player sees.
    Value fields = Value::object({{"userId", SessionProxy::exists() ? SessionProxy::instance().getUserId().value_or("") : ""},
                                  {"song", _song ? _song->getBackEndLikeId() : std::string()},
                                  {"reason", reasonText(_reasons[_chosen])},
                                  {"comments", comment}});
    if (_playlistId) fields.set("playlist", *_playlistId);
    return fields;
}

void ReportSongScreen::tapSend() {
    if (_sending || _sent || _sendUsed) return;
    // With the list open, the tap merely closes it. This comes before _sendUsed is set, so the
    // next tap can still send.
    if (isDropDownOpen()) {
        closeDropDown();
        return;
    }
    auto send = _form ? _form->getDescendantAs<MovieClip>("sendButton") : nullptr;
    // At most one report per screen.
    _sendUsed = true;
    _sendLife.end();
    if (send) {
        send->setMouseEnabled(false);
        if (auto label = send->getDescendantAs<TextField>("textfield")) label->setText("");
    }
    const Value fields = reportFields();
    if (auto field = input()) field->freeze();
    _sending = true;
    if (send) send->setVisible(false);
    // The overlay starts below the header: with the header at y 20 and 80 high, top is 100 and a
    // stage 1000 high leaves 900 for the overlay.
    const double top = _header ? _header->y() + _header->height() : 0;
    _overlay = std::make_shared<LoadingOverlay>(UIUtils::stageWidth(), UIUtils::stageHeight() - top, OVERLAY_OPACITY);
    _overlay->setY(top);
    addChild(_overlay);
    // Adding the header again lifts it above the overlay just added.
    if (_header) addChild(_header);
    // The answer may arrive after the screen has gone, so the guard is checked before onAnswer
    // runs.
    const Guard alive = _life.guard();
    ServerCallManager::instance().reportSong(fields, [this, alive](const ServerCallEventPtr& event) {
        if (!alive.expired()) onAnswer(event ? event->target.data : std::string());
    });
}

void ReportSongScreen::onAnswer(const std::string& reply) {
    _sending = false;
    if (_overlay) UIUtils::removeFromParent(_overlay);
    _overlay.reset();
    const Either parsed = Json::parse(reply);
    // A refusal is a reply that parses to an object with an "error" field.
    if (parsed.isRight() && parsed.getRight().isObject() && parsed.getRight().has("error")) {
        // Not received: the player may send again.
        Logger::warn("[ReportSongScreen]", "the report was refused: " + reply);
        if (IGameHost* host = IGameHost::installed()) host->showServerErrorPopup("");
        _sendUsed = false;
        if (auto field = input()) field->unfreeze();
        if (auto send = _form ? _form->getDescendantAs<MovieClip>("sendButton") : nullptr) {
            send->setVisible(true);
            send->setMouseEnabled(true);
            if (ITranslationManager* t = UIUtils::translationManager())
                t->setText(send->getDescendantAs<TextField>("textfield"), "REPORT_SONG_SEND_REPORT");
            // tapSend ended the previous listener along with _sendLife, so the button needs a new
            // one to work again.
            send->addEventListener(MouseEvent::CLICK, [this] { tapSend(); }, _sendLife);
        }
        return;
    }
    showThanks();
}

void ReportSongScreen::showThanks() {
    // From here on tapDropDown and tapSend return at once.
    _sent = true;
    // The frame changes before the lookups below, which fetch the texts of the thanks frame.
    _form->gotoAndStop(FRAME_THANKS);
    Game::disposeNativeText(COMMENT_INPUT);
    if (ITranslationManager* t = UIUtils::translationManager()) {
        t->setText(_form->getDescendantAs<TextField>("thanksText"), "REPORT_SONG_REPORT_SENT", {}, false, false);
        t->setText(_form->getDescendantAs<TextField>("submittedText"), "REPORT_SONG_REPORT_SENT_TEXT", {}, false, false);
    }
}

// The lifetimes end before the helper is destroyed, so listeners and guarded callbacks no longer
// reach it. Disposing the input may already have happened on removal or with the thanks, so that
// call has to accept being repeated.
void ReportSongScreen::destroy() {
    _life.end();
    _optionsLife.end();
    _sendLife.end();
    if (_placeholder) _placeholder->destroy();
    Game::disposeNativeText(COMMENT_INPUT);
    BasicScreen::destroy();
}

}  // namespace qx
