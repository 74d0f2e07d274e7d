/*
 * Runs the chat input bar: getCurrentState turns the chat permission into a state name and, when
 * the name changed, rebuilds the bar clip and enters the matching state object through switchTo.
 * The native text input is not held here but looked up by its identifier; destroyNativeText saves
 * its text in _textSaved and getNativeText puts it back when the input is made again. That round
 * trip carries a draft over transitions and removal from the stage. Pictures come from a picker,
 * pass through the save or cancel state and leave through sendImageMessage. Late asynchronous
 * results are dropped by means of _life and the stored picker.
 */
#include "chat/ui/commentBox/ChatScreenCommentBox.h"

#include <utility>

#include "app/Game.h"
#include "chat/ChatStatus.h"
#include "chat/ISendChatMessageListener.h"
#include "chat/ui/commentBox/ChatStates.h"
#include "chat/ui/commentBox/KeyboardDownState.h"
#include "chat/ui/commentBox/KeyboardUpState.h"
#include "chat/ui/commentBox/NeedMoreGamesState.h"
#include "chat/ui/commentBox/PhotoPanelState.h"
#include "chat/ui/commentBox/SaveCancelState.h"
#include "chat/ui/commentBox/UserBlockedState.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IImagePicker.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/IPvPController.h"
#include "pvp/PvPStatus.h"
#include "ui/INativeText.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/navigation/ScreenManager.h"
#include "core/value/ClassName.h"

namespace qx {

namespace {

// Prefers the installed translation manager and falls back to UIUtils when there is none.
std::string translated(const std::string& key) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key);
    return UIUtils::translate(key);
}

// Compares the version as text, so only exactly "22" on Android counts; a missing registry or
// missing capabilities mean false.
bool isSingleLineDevice() {
    if (!DeviceUtil::isAndroid()) return false;
    auto registry = NativeServiceRegistry::instance();
    auto capabilities = registry ? registry->deviceCapabilities() : nullptr;
    return capabilities && capabilities->getOSVersion() == "22";
}

// Without an installed controller nobody counts as a previous opponent.
bool isPreviousOpponent(const std::string& userId) {
    IPvPController* pvp = IPvPController::installed();
    return pvp && pvp->isPreviousOpponent(userId);
}

// Whether target is a native text input or inside one.
bool isNativeInput(EventDispatcher* target) {
    // A target that is null or no display object skips the loop and gives false.
    for (auto* object = dynamic_cast<DisplayObject*>(target); object; object = object->parent())
        if (dynamic_cast<INativeText*>(object)) return true;
    return false;
}

}  // namespace

ChatScreenCommentBox::ChatScreenCommentBox(std::shared_ptr<PvPStatus> pvpStatus, ISendChatMessageListener* listener)
    : _pvpStatus(std::move(pvpStatus)), _listener(listener), _singleLine(isSingleLineDevice()) {
    log("constructor");
    // The check of the target ignores events that stem from children, which would otherwise run
    // the handler for this box.
    _added = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    _removed = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemovedFromStage();
    });
}

ChatScreenCommentBox::~ChatScreenCommentBox() {
    // Ending the lifetime first makes pending picker, popup and send callbacks see an expired
    // guard. The current state is then left while the clip and the input still exist, and only an
    // input it did not remove is destroyed here.
    _life.end();
    _stageClick.disconnect();
    if (_current) _current->exit(nullptr);
    _current.reset();
    if (getNativeText()) destroyNativeText();
}

void ChatScreenCommentBox::log(const std::string& message) { Logger::info(LOG_TITLE, message); }

// --- Choosing the state

std::string ChatScreenCommentBox::computeChatState() const {
    log("computeChatState");
    // A game read without chat data has no permission to read: nothing may be sent.
    const ChatStatusPtr status = _pvpStatus ? _pvpStatus->getChatStatus() : nullptr;
    if (!status) return ChatStates::GAME_OVER;
    const std::string& state = status->getState();
    // A deleted game is over for chat unless the opponent is a previous one, with whom chatting
    // may go on.
    const bool over = _pvpStatus->hasBeenDeleted() && !isPreviousOpponent(_pvpStatus->getOpponentId());
    if (state == ChatStatus::OK) return over ? ChatStates::GAME_OVER : ChatStates::OK_TO_CHAT;
    if (state == ChatStatus::SERVICE_UNAVAILABLE) {
        if (over) return ChatStates::GAME_OVER;
        // An unavailable service still counts as fit for chat when chat is unlocked; only a player
        // who has not unlocked it gets the bar for missing games.
        return status->hasNotUnlockedChat() ? ChatStates::NEED_MORE_MATCHES : ChatStates::OK_TO_CHAT;
    }
    // Tested without regard to `over`, so a blocked chat shows its disabled bar even for a deleted
    // game.
    if (state == ChatStatus::USER_BLOCKED) return ChatStates::USER_BLOCKED;
    // Any other status ends here, and getCurrentState hides the bar for it just as for a finished
    // game.
    return ChatStates::UNAVAILABLE_OPPONENT;
}

// Cheap to call repeatedly: while the name stays the same, clip, state and input are left alone.
// _chatBoxState starts empty, so the first call goes through the whole switch.
std::string ChatScreenCommentBox::getCurrentState() {
    const std::string name = computeChatState();
    if (_chatBoxState == name) return name;
    log("updateCommentState");
    // Must be stored before the switch, because switchTo refuses the keyboard states unless this
    // name is OK_TO_CHAT.
    _chatBoxState = name;
    if (name == ChatStates::OK_TO_CHAT) {
        // The clip is replaced before the switch, so the old state's exit already finds the new
        // clip, and so does the new state's enter.
        createChatBox();
        setVisible(true);
        setCommentBoxState<KeyboardDownState>();
    } else if (name == ChatStates::NEED_MORE_MATCHES) {
        createChatBox();
        setVisible(true);
        setCommentBoxState<NeedMoreGamesState>();
    } else if (name == ChatStates::USER_BLOCKED) {
        createChatBox();
        setVisible(true);
        setCommentBoxState<UserBlockedState>();
    } else {
        setVisible(false);
        // Leaving every state also destroys the native input, which would otherwise outlast the
        // hidden bar.
        clearCommentBoxState();
    }
    return name;
}

// --- Switching

void ChatScreenCommentBox::switchTo(std::optional<std::type_index> kind,
                                    const std::function<std::shared_ptr<CommentBoxState>()>& make,
                                    const std::optional<CommentBoxStateArgs>& args) {
    // An empty kind equals no type, so clearing the state passes this test and the next one.
    if (kind == std::type_index(typeid(PhotoPanelState)) && MobileDeviceUtil::isiOS8()) {
        Logger::warn("[ChatScreenCommentBox.setCommentBoxState()] tried to set incompatible state on iOS8");
        return;
    }
    const bool typing = kind == std::type_index(typeid(KeyboardDownState)) || kind == std::type_index(typeid(KeyboardUpState));
    // Typing is possible only with permission, so a late request for a keyboard state is dropped
    // silently.
    if (typing && _chatBoxState != ChatStates::OK_TO_CHAT) return;
    if (_current && kind && !args) {
        const auto& current = *_current;
        // typeid of the dereferenced object gives its actual class, so asking for the active state
        // again does nothing unless arguments come along.
        if (std::type_index(typeid(current)) == *kind) return;
    }
    if (IKeyboardManager* k = CommentBoxState::keyboard()) k->resetFullScreen(MobileUIUtils::isExtraTallScreen());

    std::shared_ptr<CommentBoxState> next;
    if (kind) {
        auto found = _cachedCommentBoxStates.find(*kind);
        // `make` runs only on the first use of a class; later switches reuse the same object, so a
        // state must reset in enter whatever it does not want to keep.
        if (found == _cachedCommentBoxStates.end()) found = _cachedCommentBoxStates.emplace(*kind, make()).first;
        next = found->second;
    }
    std::shared_ptr<CommentBoxState> previous = _current;
    // The old state learns its successor, which is null when the bar is cleared and the same
    // object when a state is re-entered with arguments.
    if (previous) previous->exit(next.get());
    // Set before enter, so that the new state is already the current one if its enter calls back
    // into the box.
    _current = next;
    // The input survives a switch between two states that both need it; otherwise it goes here
    // with its text saved.
    if (getNativeText() && (!next || !next->needsNativeText())) destroyNativeText();
    if (next) next->enter(previous.get(), args.value_or(CommentBoxStateArgs{}));
}

// --- The bar clip

void ChatScreenCommentBox::createChatBox() {
    log("createChatBox");
    if (_chatBox) {
        removeChild(_chatBox.get());
        _chatBox.reset();
    }
    // The input was laid over the old clip's hint. If it stayed registered, getNativeText would
    // return it instead of making one over the new hint.
    Game::disposeNativeText(CHAT_TEXTINPUT);
    _chatBox = ClipLibrary::instance().create("CommentChatBoxFree");
    if (!_chatBox) {
        Logger::warn(LOG_TITLE, "CommentChatBoxFree could not be made");
        // The bar stays without a clip; getNativeText and repositionList check for that.
        return;
    }
    addChild(_chatBox);
    _chatBox->gotoAndStop(1);
    // Gives null for a missing part, which is why each use below tests its pointer.
    const auto child = [this](const char* name) { return _chatBox->getChildByName(name); };
    DisplayObjectPtr hintField = child("text");
    DisplayObjectPtr box = child("box");
    DisplayObjectPtr background = child("background");
    DisplayObjectPtr photo = child("photoButton");
    if (hintField) hintField->setY(hintField->y() + HINT_TEXT_OFFSET);
    if (DeviceUtil::isWeb() && photo) {
        photo->setVisible(false);
        // Moving left and widening by the same amount keeps the right edge: with a photo button 80
        // wide the shift is 60, so a box at 100 with width 400 becomes one at 40 with width 460,
        // still ending at 500.
        const double shift = photo->width() - 20;
        for (const DisplayObjectPtr& part : {box, hintField})
            if (part) {
                part->setX(part->x() - shift);
                part->setWidth(part->width() + shift);
            }
    }
    if (auto hint = std::dynamic_pointer_cast<TextField>(hintField)) hint->setText(translated("ADD_COMMENT"));
    if (background) {
        // The offset is divided by the ratio because the clip is measured in design pixels.
        background->setHeight(background->height() + MobileDeviceUtil::getPossibleBottomOffset() / UIUtils::widthScaleRatio);
        if (DeviceUtil::isTablet()) {
            // Stretches the bar to the stage: 1536 stage pixels at a ratio of 2 are 768, so a
            // background of 640 grows by 128, and box and hint grow along with it.
            const double grow = UIUtils::stageWidth() / UIUtils::widthScaleRatio - background->width();
            background->setWidth(background->width() + grow);
            for (const DisplayObjectPtr& part : {box, hintField})
                if (part) part->setWidth(part->width() + grow);
        }
    }
    // Read after the resizing above, so the kept geometry includes the bottom offset.
    bgHeight = background ? background->height() : 0;
    collapsedY = UIUtils::stageHeight();
    boxBgHeight = box ? box->height() : 0;
    boxYOffset = box && background ? box->y() - background->y() : 0;
    // Made once and kept when the bar clip is rebuilt; a failed attempt is repeated on the next
    // rebuild.
    if (!_photoPanel) drawPhotoPanel();
    for (const char* name : {"photoButton", "sendButton", "cancelButton"})
        if (DisplayObjectPtr button = child(name)) ButtonHelper::setupButton(button);
    for (const char* name : {"sendButton", "cancelButton"})
        if (DisplayObjectPtr button = child(name)) button->setVisible(false);
}

void ChatScreenCommentBox::drawPhotoPanel() {
    _photoPanel = ClipLibrary::instance().create("ChatScreenPhotoSection");
    if (!_photoPanel) return;
    const DisplayObjectPtr background = _photoPanel->numChildren() > 0 ? _photoPanel->getChildAt(0) : nullptr;
    const double panelHeight = background ? background->height() : 0;
    // The app's blue behind everything, from just above the panel to its bottom.
    auto blue = std::make_shared<Shape>();
    // At least 640 design pixels: a stage of 1080 at a ratio of 2 would give only 540.
    const double width = std::max(640.0, UIUtils::stageWidth() / UIUtils::widthScaleRatio);
    blue->graphics().beginFill(0x20A7FC);
    blue->graphics().drawRect(0, -5, width, panelHeight + 5);
    blue->graphics().endFill();
    // Index 0 for the blue and 1 for the panel put both behind the bar clip, which was added
    // before them.
    addChildAt(blue, 0);
    for (const char* name : {"cameraButton", "photoLibraryButton"})
        if (DisplayObjectPtr button = _photoPanel->getChildByName(name)) ButtonHelper::setupButton(button);
    if (DisplayObjectPtr camera = _photoPanel->getChildByName("cameraButton"))
        camera->addEventListener(MouseEvent::CLICK, [this](Event& e) {
            // Keeps the tap from travelling on to the stage, where the listener for taps outside
            // sits.
            e.stopPropagation();
            takePhotoClicked();
        }, _life);
    if (DisplayObjectPtr gallery = _photoPanel->getChildByName("photoLibraryButton"))
        gallery->addEventListener(MouseEvent::CLICK, [this](Event& e) {
            e.stopPropagation();
            pickImageClicked();
        }, _life);
    imageButtons.clear();
    // A slot that is missing or no movie clip is skipped, so the list can be shorter than four.
    for (int i = 0; i < 4; ++i)
        if (auto slot = std::dynamic_pointer_cast<MovieClip>(_photoPanel->getChildByName("image" + std::to_string(i))))
            imageButtons.push_back(std::make_shared<RecentImageThumbView>(slot));
    _photoPanel->setY(0);
    _photoPanel->setVisible(false);
    addChildAt(_photoPanel, 1);
}

// --- The native input

std::shared_ptr<INativeText> ChatScreenCommentBox::getNativeText(bool createIfNull) {
    std::shared_ptr<INativeText> input = Game::getNativeTextById(CHAT_TEXTINPUT);
    // Without createIfNull this is a pure lookup, and null simply means that no input exists now.
    if (input || !createIfNull || !_chatBox) return input;
    auto hintField = std::dynamic_pointer_cast<TextField>(_chatBox->getChildByName("text"));
    if (!hintField) return nullptr;
    // The hint's visibility is put back after the input is made over it, so making the input does
    // not decide whether the hint shows.
    const bool hintShown = hintField->visible();
    input = Game::replaceMovingNativeTextInstance(hintField, CHAT_TEXTINPUT, nullptr,
                                                  Value::object({{"softKeyboardType", "default"}, {"returnKeyLabel", "go"}}),
                                                  scaleX(), _singleLine ? 1 : 10);
    hintField->setVisible(hintShown);
    if (!input) return nullptr;
    // Taps outside are handled by onClickOut and the current state, not by the input itself.
    input->setBlurOnClickOut(false);
    // The states colour and lay out the input; focus changes do not restyle the bar.
    input->setDefaultEventBehavior(false);
    input->setAutoCorrect(true);
    // Restores the draft that destroyNativeText saved, or an empty text after resetMessage.
    input->setText(_textSaved);
    // A third of the stage in design pixels: 1920 at a ratio of 2 gives 320.
    if (DeviceUtil::isAndroid()) input->setHeight(UIUtils::stageHeight() / UIUtils::widthScaleRatio / 3);
    input->setMaxChars(MAX_CHARS);
    input->render();
    return input;
}

void ChatScreenCommentBox::destroyNativeText() {
    std::shared_ptr<INativeText> input = getNativeText();
    // Returning here keeps the saved text from being overwritten when the input is already gone.
    if (!input) return;
    if (std::shared_ptr<Stage> s = UIUtils::stage()) s->setFocus(nullptr);
    // Has to be read before the disposal in the next step, or the draft would be lost.
    _textSaved = input->text();
    Game::disposeNativeText(CHAT_TEXTINPUT);
}

void ChatScreenCommentBox::freezeText() {
    log("freezeText");
    if (auto input = getNativeText()) input->freeze();
}

void ChatScreenCommentBox::unFreezeText() {
    log("unFreezeText");
    if (auto input = getNativeText()) {
        input->unfreeze();
        input->render();
    }
}

void ChatScreenCommentBox::setScreenTransitionState(bool transitioning) {
    _transitioning = transitioning;
    if (transitioning) {
        if (getNativeText()) destroyNativeText();
        return;
    }
    // An input that exists after the transition is laid out again directly; otherwise
    // refreshNativeText decides whether the state needs one and the box is on the stage.
    if (_current && getNativeText()) {
        std::shared_ptr<CommentBoxState> state = _current;
        state->exit(state.get());
        state->enter(state.get(), {});
    } else {
        refreshNativeText();
    }
}

void ChatScreenCommentBox::refreshNativeText() {
    if (!_current || !_current->needsNativeText() || !stage()) return;
    // The local pointer keeps the state alive through both calls. It gets itself as successor and
    // predecessor, which lets it tell a refresh from a real switch.
    std::shared_ptr<CommentBoxState> state = _current;
    state->exit(state.get());
    state->enter(state.get(), {});
}

void ChatScreenCommentBox::resetMessage() {
    // Cleared before the refresh, since a newly made input is filled from this text and would
    // bring the old message back.
    _textSaved.clear();
    if (auto input = getNativeText()) input->setText("");
    attachmentInProgress.reset();
    // Dropping the picker also makes a result that is still under way count as outdated.
    imagePicker.reset();
    refreshNativeText();
}

// --- Taps outside

void ChatScreenCommentBox::onClickOut(Event* event) {
    if (event) {
        auto* target = dynamic_cast<DisplayObject*>(event->target());
        // Native inputs are tested apart from the box's own children, so a tap on one outside the
        // box does not close the keyboard either.
        if (target == this || contains(target) || isNativeInput(event->target())) return;
    }
    // A call without an event skips the test of the target and goes straight to the state.
    if (_current) _current->clickOut();
}

void ChatScreenCommentBox::onStageClick(Event& event) { onClickOut(&event); }

void ChatScreenCommentBox::onAddedToStage() {
    log("onChatBoxReady");
    refreshNativeText();
    // Listens to the stage only while the box is on it; onRemovedFromStage disconnects again.
    if (Stage* s = stage()) _stageClick = s->addEventListener(MouseEvent::CLICK, [this](Event& e) { onStageClick(e); }, _life);
}

void ChatScreenCommentBox::onRemovedFromStage() {
    log("removedFromStage");
    // Saves the draft on the way out, so that onAddedToStage can lay the input out again with the
    // same text.
    if (getNativeText()) destroyNativeText();
    _stageClick.disconnect();
}

// --- Sending and layout

void ChatScreenCommentBox::repositionList() {
    if (!_listener) return;
    double top = y();
    // The clip's offset is in design pixels and must be scaled: a box at 1000 with the clip at -50
    // and a scale of 2 has its top at 900, which leaves 236 on a stage of 1136.
    if (_chatBox) top += _chatBox->y() * scaleY();
    const double room = UIUtils::stageHeight() - top;
    _lastRoom = room;
    _listener->repositionList(room);
}

void ChatScreenCommentBox::sendTextMessage(const std::string& text) {
    if (!text.empty() && _listener) _listener->sendTextMessage(text, nullptr);
    // Runs even for an empty text, as the permission may have changed in the meantime.
    getCurrentState();
}

FuturePtr ChatScreenCommentBox::sendImageMessage(const ImageDisplayAttachmentPtr& attachment) {
    // Starts out failed, so the caller gets a usable future even without a picture or a listener.
    FuturePtr sent = Future::failed(Value("no picture"));
    if (attachment && (!attachment->localPath.empty() || !attachment->fileBytes.empty()) && _listener) {
        sent = _listener->sendImageMessage(attachment, nullptr);
        Guard alive = _life.guard();
        sent->onSuccess([this, alive] {
            if (alive.expired()) return;
            // The permission is looked at again, because it may have changed while the picture was
            // being sent.
            if (_chatBoxState == ChatStates::OK_TO_CHAT) setCommentBoxState<KeyboardUpState>();
        });
    }
    // Cleared at once, without waiting for the result of the sending.
    attachmentInProgress.reset();
    imagePicker.reset();
    getCurrentState();
    return sent;
}

// --- Pictures from the camera and the gallery

std::shared_ptr<IImagePicker> ChatScreenCommentBox::newPicker() const {
    const auto registry = NativeServiceRegistry::instance();
    const auto& picker = registry ? registry->imagePicker() : nullptr;
    return picker ? picker->getInstance() : nullptr;
}

void ChatScreenCommentBox::photoButtonClickediOS8() {
    log("photoButtonClickediOS8");
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    if (!screens) return;
    // The popup may outlive the box, so each callback tests the guard before it touches `this`.
    const Guard alive = _life.guard();
    auto popup = std::dynamic_pointer_cast<DisplayObject>(ClassName::create(
        "ChangeProfilePicturePopup",
        {ScreenCallback::wrap([this, alive] { if (!alive.expired()) takePhotoClicked(); }),
         ScreenCallback::wrap([this, alive] { if (!alive.expired()) pickImageClicked(); }), Value("SELECT_BTN")}));
    if (!popup) {
        log("no popup registered for ChangeProfilePicturePopup");
        return;
    }
    screens->setCurrentPopUp(popup, true);
}

void ChatScreenCommentBox::takePhotoClicked() {
    auto picker = newPicker();
    // Stored to mark the newest request: a result from any other picker is ignored, for example
    // after a second request or resetMessage.
    imagePicker = picker;
    if (!picker) return imageErrorOrCancel();
    const Guard alive = _life.guard();
    picker->takePhoto()->onResult([this, alive, picker](const Either& result) {
        if (alive.expired() || imagePicker != picker) return;
        if (result.isLeft() || !picker->imageData()) return imageErrorOrCancel();
        attachmentInProgress = picker->imageData();
        // Passing arguments makes the state enter again with the new picture even if it is already
        // active.
        setCommentBoxState<SaveCancelState>(CommentBoxStateArgs{attachmentInProgress, nullptr});
    });
}

void ChatScreenCommentBox::pickImageClicked() {
    auto picker = newPicker();
    imagePicker = picker;
    if (!picker) return imageErrorOrCancel();
    const Guard alive = _life.guard();
    picker->pickImage()->onResult([this, alive, picker](const Either& result) {
        if (alive.expired() || imagePicker != picker) return;
        if (result.isLeft() || !picker->imageData()) return imageErrorOrCancel();
        attachmentInProgress = picker->imageData();
        auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
        if (!screens) return imageErrorOrCancel();
        // A copy is captured, so the confirmation can tell whether its picture is still the one in
        // progress.
        const ImageDisplayAttachmentPtr attachment = attachmentInProgress;
        screens->showPreloadedImage(Value(attachment->bitmapData), Value("SELECT_BTN"))
            ->onResult([this, alive, attachment](const Either& confirmed) {
                if (alive.expired()) return;
                // A refusal and a picture replaced meanwhile are both treated as a cancel.
                if (confirmed.isLeft() || attachmentInProgress != attachment) return imageErrorOrCancel();
                setCommentBoxState<SaveCancelState>(CommentBoxStateArgs{attachment, nullptr});
            });
    });
}

void ChatScreenCommentBox::imageErrorOrCancel() {
    imagePicker.reset();
    attachmentInProgress.reset();
    // switchTo refuses the photo panel on iOS 8, so the input is laid out again there instead.
    if (MobileDeviceUtil::isiOS8())
        refreshNativeText();
    else
        setCommentBoxState<PhotoPanelState>();
}

}  // namespace qx
