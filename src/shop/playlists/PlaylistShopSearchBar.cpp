/*
 * Wraps the search clip from the art and turns typing into calls of onTextChange. Construction
 * fits the clip to a tablet's width and calls show(), which finds or creates the one native input
 * and binds its focus and change callbacks to this bar. Changes pass through onChange, which
 * reports at once or starts the timer, and then through report. Removal from the stage ends the
 * cycle: it unbinds the callbacks, disposes the input by its id and drops onTextChange.
 */
#include "shop/playlists/PlaylistShopSearchBar.h"

#include "platform/clips/ClipLibrary.h"

#include "app/Game.h"
#include "core/native/DeviceUtil.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/FontManager.h"
#include "ui/INativeText.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

std::string playlistShopSearchBarTranslate(const std::string& key) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key) : key;
}

// Makes a ratio fit to divide by: zero, a negative number, NaN or infinity becomes 1.
double playlistShopSearchBarRatio(double value) { return value > 0 && std::isfinite(value) ? value : 1; }

// The number of characters (not bytes) of a UTF-8 text.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the top bits 10, so they are skipped: "é" is two bytes but
    // counts as 1.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

std::shared_ptr<PlaylistShopSearchBar> PlaylistShopSearchBar::create() {
    return std::make_shared<PlaylistShopSearchBar>(ClipLibrary::instance().create(LINKAGE));
}

PlaylistShopSearchBar::PlaylistShopSearchBar(MovieClipPtr clip) : _clip(clip ? std::move(clip) : std::make_shared<MovieClip>()) {
    addChild(_clip);
    if (DeviceUtil::isTablet()) {
        const double scale = playlistShopSearchBarRatio(UIUtils::scaleRatio);
        const double widthScale = playlistShopSearchBarRatio(UIUtils::widthScaleRatio);
        if (auto field = _clip->getDescendantAs<TextField>("search.searchText"))
            field->setWidth((UIUtils::stageWidth() - 130) / scale);
        if (_clip->numChildren() > 1) {
            auto background = _clip->getChildAt(0);
            // Widths are in the clip's own units: with a stage of 1536, a ratio of 2 and a
            // background of 640, the new width is 768 and grown is 128, so an underline of 600
            // becomes 728.
            const double grown = UIUtils::stageWidth() / widthScale - background->width();
            background->setWidth(UIUtils::stageWidth() / widthScale);
            if (auto underline = std::dynamic_pointer_cast<Shape>(_clip->getChildAt(1))) {
                // Read the old width before clear(), which erases the drawing it is measured from.
                const double length = underline->width() + grown;
                underline->graphics().clear();
                underline->graphics().beginFill(0xFFFFFF, 1);
                underline->graphics().drawRect(0, 70, length, 1);
                underline->graphics().endFill();
            }
        }
    }
    if (auto prompt = _clip->getDescendantAs<TextField>("search.searchPrompt"))
        FontManager::setFormatedText(prompt, playlistShopSearchBarTranslate("PLAYLIST_SHOP_SEARCH_BUTTON"));
    if (auto search = _clip->getDescendantAs<MovieClip>("search")) UIUtils::stopAtFrameLabel(*search, "normal");
    // The target check limits this to the bar's own removal; the same event for another target
    // must not dispose the input.
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _life);
    show();
}

PlaylistShopSearchBar::~PlaylistShopSearchBar() {
    _timer.cancel();
    // A bar dropped while still on the stage lets its input go too.
    if (_input) onRemoved();
}

double PlaylistShopSearchBar::getHeight() const { return _clip->height(); }

void PlaylistShopSearchBar::show() {
    setVisible(true);
    // The mask is drawn once, at the clip's size on the first show, and reused by later calls; the
    // minimum of 1 keeps it from being empty.
    if (!_mask) {
        _mask = std::make_shared<Shape>();
        _mask->graphics().beginFill(0xFFFFFF, 0.001);
        _mask->graphics().drawRect(0, 0, std::max(_clip->width(), 1.0), std::max(_clip->height(), 1.0));
        _mask->graphics().endFill();
    }
    addChild(_mask);
    _clip->setMask(_mask);
    _clip->setY(0);
    auto field = _clip->getDescendantAs<TextField>("search.searchText");
    auto prompt = _clip->getDescendantAs<TextField>("search.searchPrompt");
    std::optional<TextFormat> format;
    if (prompt) format = prompt->defaultTextFormat();
    // Looking up by id first is what makes a second show() reuse the input, as happens when
    // openIn() calls it after the constructor already has.
    _input = Game::getNativeTextById(SEARCH_TEXT_ID);
    if (!_input && field) _input = Game::replaceTextFieldInstance(field, SEARCH_TEXT_ID, nullptr, {}, format, 1, true);
    if (!_input) return;
    _input->setDefaultEventBehavior(false);
    _input->setOnFocus(INativeText::callback([this] { onFocusIn(); }));
    _input->setOnFocusOutCallback([this] { onFocusOut(); });
    _input->setOnChangeCallback([this](INativeText& input) { onChange(input.text()); });
    std::weak_ptr<INativeText> weak = _input;
    // Focus is requested from the loop, after this call has finished. The weak pointer covers an
    // input disposed in the meantime, and _life a bar destroyed in the meantime.
    Loop::current().callLater(0, [weak] {
        if (auto input = weak.lock()) input->assignFocus();
    }, _life);
}

void PlaylistShopSearchBar::onFocusIn() {
    if (auto search = _clip->getDescendantAs<MovieClip>("search")) UIUtils::stopAtFrameLabel(*search, "active");
    if (auto prompt = _clip->getDescendantAs<TextField>("search.searchPrompt")) prompt->setVisible(false);
}

void PlaylistShopSearchBar::onFocusOut() {
    if (auto search = _clip->getDescendantAs<MovieClip>("search")) UIUtils::stopAtFrameLabel(*search, "normal");
    // The prompt comes back only over an empty field, otherwise it would lie on top of the typed
    // text.
    if (auto prompt = _clip->getDescendantAs<TextField>("search.searchPrompt"))
        prompt->setVisible(!_input || _input->text().empty());
}

void PlaylistShopSearchBar::onChange(const std::string& text) {
    _timer.cancel();
    const std::size_t length = characters(text);
    // Typing "a", "ab", "abc" quickly starts the timer twice, cancels it each time and reports
    // only "abc". Clearing the field gives length 0 and is reported at once, so the full list
    // returns without a delay.
    if (length == 1 || length == 2) {
        _timer = Loop::current().setTimeout(SEARCH_DELAY_MS, [this] {
            _timer.cancel();
            report(_input ? _input->text() : std::string());
        });
        return;
    }
    report(text);
}

void PlaylistShopSearchBar::report(const std::string& text) {
    if (onTextChange) onTextChange(text);
}

void PlaylistShopSearchBar::hide() {
    _timer.cancel();
    if (_input) {
        _input->freeze();
        if (auto shown = std::dynamic_pointer_cast<DisplayObject>(_input)) shown->setVisible(false);
    }
    _clip->setY(-_clip->height());
    setVisible(false);
    UIUtils::removeFromParent(sharedSelf());
}

void PlaylistShopSearchBar::onRemoved() {
    _timer.cancel();
    if (_input) {
        // The callbacks capture this bar, so they are taken off before the input is disposed.
        // Clearing _input afterwards also keeps the destructor from running this again and
        // disposing an input that a newer bar has made under the same id.
        _input->setOnFocus(nullptr);
        _input->setOnFocusOutCallback(nullptr);
        _input->setOnChangeCallback(nullptr);
    }
    Game::disposeNativeText(SEARCH_TEXT_ID);
    _input = nullptr;
    onTextChange = nullptr;
}

}  // namespace qx
