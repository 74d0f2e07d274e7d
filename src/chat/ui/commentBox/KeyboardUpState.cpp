/*
 * Runs the box while the user types: it lifts the bar onto the soft keyboard, sends on Enter and
 * looks for a picture behind a pasted web address. enter either waits for the keyboard or goes
 * straight to readyToType, which installs the text callbacks and places the bar, measuring the
 * keyboard first if no size is saved. Each edit passes through onTextChanged, which resizes, moves
 * and may start the address check. A picture that loads travels from checkPastedUrl through
 * onImageLoaded to offer, which switches to SaveCancelState. Signals, frame callbacks, timers and
 * the loader are released in exit.
 */
#include "chat/ui/commentBox/KeyboardUpState.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/Game.h"
#include "app/loading/AnimatedGIFLoader.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/BatchFileLoader.h"
#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/commentBox/PhotoPanelState.h"
#include "chat/ui/commentBox/SaveCancelState.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/display/Bitmap.h"
#include "platform/display/GifPlayer.h"
#include "platform/display/MouseEvent.h"
#include "ui/INativeText.h"
#include "ui/ISoundManager.h"
#include "ui/IStageText.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

bool isLineBreak(char c) { return c == '\r' || c == '\n' || c == '\b'; }

}  // namespace

KeyboardUpState::KeyboardUpState(ChatScreenCommentBox& box) : KeyboardDownState(box) {}

KeyboardUpState::~KeyboardUpState() { dropLoader(); }

bool KeyboardUpState::beginsWithWebAddress(const std::string& text) {
    std::string lower;
    for (std::size_t i = 0; i < text.size() && i < 8; ++i)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    std::size_t at;
    if (lower.rfind("http://", 0) == 0)
        at = 7;
    else if (lower.rfind("https://", 0) == 0)
        at = 8;
    else
        return false;
    if (text.compare(at, 2, "-.") == 0) at += 2;
    // One run of host characters is enough: more runs, dots and a path may follow.
    const auto hostChar = [](char c) {
        return !std::isspace(static_cast<unsigned char>(c)) && c != '/' && c != '?' && c != '.' && c != '#' && c != '-';
    };
    return at < text.size() && hostChar(text[at]);
}

// --- Entering and leaving

void KeyboardUpState::enter(CommentBoxState* previous, const CommentBoxStateArgs& args) {
    _lastBarTop = -1;
    _keyboardNoticed = args.keyboardNoticed;
    showPart("box", true);
    showPart("textButton", false);
    std::shared_ptr<INativeText> input = _box.getNativeText(true);
    if (IKeyboardManager* k = keyboard()) {
        // The two signals work as a pair: the text is frozen when the keyboard is about to show
        // and released once it has shown.
        k->keyboardDidShow().add([this](const ScreenRect& rect) { placeOnKeyboard(rect, false, true); }, _signals);
        k->keyboardWillShow().add([this](const ScreenRect& rect) { placeOnKeyboard(rect, true, false); }, _signals);
    }
    setUpText();
    // Coming from a keyboard state, this class included, the input is taken to be in use already,
    // so typing starts at once. From other states the focus has to be requested first.
    const bool fromTyping = dynamic_cast<KeyboardDownState*>(previous) != nullptr;
    if (!fromTyping && input) {
        const auto ready = [this](Event&, INativeText&) {
            _keyboardNoticed = true;
            readyToType();
        };
        // Installed before assignFocus, so that a notice sent during that call is not missed.
        input->setOnKeyboardActivating(ready);
        input->setOnKeyboardActivate(ready);
        adjustInputBarHeight();
        input->assignFocus();
        renderLater();
        return;
    }
    readyToType();
}

void KeyboardUpState::readyToType() {
    std::shared_ptr<INativeText> input = _box.getNativeText();
    if (input) {
        // A keyboard that announces itself from now on takes the bar up.
        const auto noticed = [this](Event&, INativeText&) {
            // The exchange lets the first notice through and drops the rest, as activating and
            // activate both arrive here. If enter was already told of the keyboard, neither moves
            // the bar.
            if (std::exchange(_keyboardNoticed, true) || !isCurrent()) return;
            updateInputBoxPosition();
        };
        input->setOnKeyboardActivating(noticed);
        input->setOnKeyboardActivate(noticed);
    }
    if (!isCurrent() || !input) return;
    setUpText();
    input->setOnEnterPressedCallback([this] { onEnterPressed(); });
    input->setOnChangeCallback([this](INativeText&) { onTextChanged(); });
    // Treats text already in the input like an edit, so height, hint and address check match it
    // from the start.
    onTextChanged();
    if (const MovieClipPtr& panel = _box.photoPanel()) panel->setVisible(false);
    IKeyboardManager* k = keyboard();
    // With a known keyboard size the bar can be placed now. Otherwise the keyboard gets time to
    // open and measureKeyboard takes its size.
    if (DeviceUtil::isiOS() || (k && k->hasSavedKeyboardSize())) {
        updateInputBoxPosition();
        setUpText();
        input->assignFocus();
    } else {
        _keyboardTimer = Loop::current().setTimeout(KEYBOARD_MEASURE_DELAY_MS, [this] { measureKeyboard(); });
    }
    if (DisplayObjectPtr photo = part("photoButton"))
        photo->addEventListener(MouseEvent::CLICK, [this](Event& e) { onPhotoButton(e); }, _entry);
}

void KeyboardUpState::measureKeyboard() {
    if (!isCurrent()) return;
    IKeyboardManager* k = keyboard();
    if (k) k->setKeyboardAdjustDefault();
    // The steps are spread over frames: the rectangle is saved one frame after the default
    // adjustment is switched on, and the bar is placed one frame after it is switched off again.
    // Both callbacks hang on _frames, so leaving the state drops them.
    Loop::current().enterFrame().addOnce(
        [this] {
            saveKeyboardRectToMemory();
            if (IKeyboardManager* kb = keyboard()) kb->setKeyboardAdjustNothing();
            Loop::current().enterFrame().addOnce(
                [this] {
                    if (!isCurrent()) return;
                    if (IKeyboardManager* kb = keyboard()) kb->setKeyboardStateUnchanged();
                    updateInputBoxPosition();
                    setUpText();
                    if (auto input = _box.getNativeText()) input->assignFocus();
                },
                _frames);
        },
        _frames);
}

void KeyboardUpState::saveKeyboardRectToMemory() {
    if (IKeyboardManager* k = keyboard()) k->saveKeyboardRectToMemory();
}

void KeyboardUpState::exit(CommentBoxState* next) {
    _signals.end();
    _frames.end();
    _keyboardTimer.cancel();
    _urlTimer.cancel();
    dropLoader();
    if (auto input = _box.getNativeText()) {
        input->setOnEnterPressedCallback(nullptr);
        input->setOnChangeCallback(nullptr);
    }
    // The base clears the keyboard and focus callbacks, cancels its own timers and ends _entry.
    KeyboardDownState::exit(next);
}

void KeyboardUpState::clickOut() { _box.setCommentBoxState<KeyboardDownState>(); }

// --- Layout

void KeyboardUpState::setUpText() { KeyboardDownState::setUpText(); }

void KeyboardUpState::positionInputBar() {
    const MovieClipPtr bar = chatBox();
    if (!bar) return;
    const double height = adjustedHeight();
    DisplayObjectPtr bg = part("background");
    if (bg) bg->setHeight(height + 2 * _box.boxYOffset);
    if (DisplayObjectPtr box = part("box")) box->setHeight(height);
    if (bg) bar->setY(-bg->height());
    // Unlike the base, this leaves the box's own y alone; the keyboard's position decides it, in
    // placeOnKeyboard and updateInputBoxPosition.
    checkReposition();
}

void KeyboardUpState::placeOnKeyboard(const ScreenRect& rect, bool freezeFirst, bool unfreezeAfter) {
    if (!isCurrent()) return;
    _keyboardNoticed = true;
    if (freezeFirst) _box.freezeText();
    // chatBox() cannot be null here, because part returns null without a bar.
    if (DisplayObjectPtr bg = part("background")) chatBox()->setY(-bg->height());
    if (rect.width > 0) {
        // Scales the keyboard's top to the stage: y 1200 on a rectangle 1080 wide becomes 600 on a
        // stage 540 wide. A zero width would divide by zero, so the box then keeps its y.
        double y = rect.y * (UIUtils::stageWidth() / rect.width);
        if (DeviceUtil::isiOS()) y -= IOS_KEYBOARD_OFFSET;
        _box.setY(y);
    }
    checkReposition();
    if (unfreezeAfter) _box.unFreezeText();
}

void KeyboardUpState::updateInputBoxPosition() {
    // Elsewhere this does nothing; on iOS the keyboard signals move the bar.
    if (!DeviceUtil::isAndroid() || DeviceUtil::isWeb()) return;
    IKeyboardManager* k = keyboard();
    if (!k) return;
    // No keyboard measured nor announced (a device without a soft keyboard sends no notices): the
    // bar stays down rather than on a guessed keyboard, over the photo panel's blue.
    if (!k->hasSavedKeyboardSize() && !_keyboardNoticed) return;
    if (DisplayObjectPtr bg = part("background")) chatBox()->setY(-bg->height());
    _box.setY(k->getKeyboardRect().y);
    checkReposition();
}

// --- Text

void KeyboardUpState::onTextChanged() {
    std::shared_ptr<INativeText> input = _box.getNativeText();
    if (!input) return;
    std::string text = input->text();
    if (std::any_of(text.begin(), text.end(), isLineBreak)) {
        text.erase(std::remove_if(text.begin(), text.end(), isLineBreak), text.end());
        // For "hi" plus a line feed the input is set to "hi" and sent. The nested onTextChanged
        // then sees the emptied input, and this call returns, as its copy of the text is outdated.
        input->setText(text);
        onEnterPressed();
        return;
    }
    // Remembering the last address keeps repeated notices with the same text from restarting the
    // check.
    if (text != _urlToTry && beginsWithWebAddress(text)) {
        _urlToTry = text;
        _urlTimer = Loop::current().setTimeout(URL_CHECK_DELAY_MS, [this] { checkPastedUrl(); });
    }
    adjustInputBarHeight();
    // Follows the height change, because the bar's offset is taken from the new background height.
    updateInputBoxPosition();
    showHintWhileEmpty(input);
}

void KeyboardUpState::readyToSendMessage() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    std::shared_ptr<INativeText> input = _box.getNativeText();
    if (!input) return;
    const std::string text = input->text();
    if (!text.empty()) _box.sendTextMessage(text);
    // The send may have turned the bar into a disabled one, input gone.
    if (!isCurrent()) return;
    if (auto still = _box.getNativeText()) {
        still->setText("");
        // Called by hand after clearing, so the bar shrinks back and the hint returns.
        onTextChanged();
    }
}

void KeyboardUpState::onEnterPressed() {
    readyToSendMessage();
    if (!isCurrent()) return;
    // Gives the focus back, so the user can go on to the next message.
    if (auto input = _box.getNativeText()) input->assignFocus();
}

// --- A pasted picture address

void KeyboardUpState::dropLoader() {
    // This state's observer ends first, so hasObservers speaks for others alone. A load someone
    // else still watches goes on. _loader is emptied before cancel, so a result arriving from it
    // no longer matches.
    _loaderObserver.end();
    if (_loader) {
        FileLoaderPtr loader = std::exchange(_loader, nullptr);
        if (!loader->hasObservers() && !loader->isComplete()) loader->cancel();
    }
    _gifDecoder.abort();
}

void KeyboardUpState::checkPastedUrl() {
    // One check runs at a time; a new address replaces the old one.
    dropLoader();
    Game* game = Game::current();
    if (!game || !game->assetCacheManager()) return;
    FileLoaderPtr loader = game->assetCacheManager()->netLoader().loadImageFile(_urlToTry, FileLoader::URLSTREAM);
    if (!loader) return;
    loader->setRequireImageType(true);
    loader->setMaxContentLength(MAX_IMAGE_BYTES);
    _loader = loader;
    loader->addObserver(_loaderObserver.guard());
    Guard alive = _loaderObserver.guard();
    // A strong pointer captured in the loader's own handler would keep the loader alive through
    // itself.
    std::weak_ptr<FileLoader> weak = loader;
    loader->onResult([this, alive, weak](const Either& result) {
        // Tested before any member is touched, because the state may be gone. The comparison below
        // then rejects a loader that has since been replaced.
        if (alive.expired()) return;
        FileLoaderPtr done = weak.lock();
        if (!done || done != _loader) return;
        if (result.isLeft()) {
            Logger::info(ChatScreenCommentBox::LOG_TITLE, "pasted address not offered: " + result.getLeft().toText());
            _loaderObserver.end();
            _loader.reset();
            return;
        }
        onImageLoaded(done, result.getRight());
    });
}

void KeyboardUpState::onImageLoaded(const FileLoaderPtr& loader, const Value& result) {
    auto bitmap = result.as<Bitmap>();
    BitmapDataPtr data = bitmap ? bitmap->bitmapData() : nullptr;
    // A result without pixels ends the check quietly, and the typed text stays.
    if (!data) {
        dropLoader();
        return;
    }
    auto attachment = std::make_shared<ImageDisplayAttachment>("", data->width(), data->height(),
                                                               std::string(ImageDisplayAttachment::URL_PROVIDER), data);
    attachment->fileBytes = loader->copyBytes()->bytes();
    // Marks the picture being prepared; the decoder's completion compares against it and ignores
    // an outdated one.
    _imageMessage = attachment;
    // A still picture is offered at once. An animated one waits for its decoded frames, and a
    // decoding error offers nothing, not even the still bitmap.
    if (!loader->isAnimatedGIF()) {
        offer(attachment);
        return;
    }
    GifDecoder::Handlers handlers;
    handlers.complete = [this, attachment](const std::vector<GifFrame>& frames) {
        if (_imageMessage != attachment) return;
        auto player = std::make_shared<GifPlayer>(frames);
        player->setSmoothing(true);
        attachment->provider = std::string(ImageDisplayAttachment::GIF_URL_PROVIDER);
        attachment->gifPlayer = player;
        offer(attachment);
    };
    handlers.error = [this](const std::string& text) {
        Logger::warn(AnimatedGIFLoader::DECODE_ERROR_TITLE, text);
        _imageMessage.reset();
        dropLoader();
    };
    GifDecoder::Limits limits;
    limits.maxSide = MAX_GIF_SIDE;
    limits.maxFrames = MAX_GIF_FRAMES;
    limits.maxDecodedBytes = MAX_GIF_DECODED_BYTES;
    _gifDecoder.decode(attachment->fileBytes, std::move(handlers), limits);
}

void KeyboardUpState::offer(const ImageDisplayAttachmentPtr& attachment) {
    // The pending picture and loader are released before the switch, so the exit it causes finds
    // no load to cancel.
    _imageMessage.reset();
    _loaderObserver.end();
    _loader.reset();
    _box.setCommentBoxState<SaveCancelState>(CommentBoxStateArgs{attachment, nullptr});
    _box.resetMessage();
}

}  // namespace qx
