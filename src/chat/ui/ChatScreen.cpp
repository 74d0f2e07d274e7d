// The chat screen: its display, layout, scrolling, refresh and life on the stage.
#include "chat/ui/ChatScreen.h"

#include <utility>

#include "app/Game.h"
#include "app/loading/MemoryCacheManager.h"
#include "chat/ChatController.h"
#include "chat/ui/ChatScreenContent.h"
#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/commentBox/ChatStates.h"
#include "chat/ui/commentBox/KeyboardDownState.h"
#include "chat/ui/commentBox/MockupBitmapStageTextfield.h"
#include "core/native/DeviceUtil.h"
#include "core/native/INativeApplication.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/util/DateHelper.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/IPvPController.h"
#include "pvp/PvPStatus.h"
#include "server/ProfileDetailsOnline.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/INativeText.h"
#include "ui/IProfileController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/LoadingOverlay.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/scroll/ScrollController.h"

// Builds the screen from a loose argument list: the status, the user value and the optional
// context text, in that order.
QX_REGISTER_CLASS_WITH_ARGUMENTS(ChatScreen, "chat.ui", [](const std::vector<qx::Value>& a) {
    // An argument past the end of the list reads as a null Value, so a caller may pass fewer than
    // three.
    const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    // A null context becomes nullopt and not an empty string, so the screen can tell "no context"
    // from a context that is empty text.
    const qx::Value context = arg(2);
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ChatScreen>(
        arg(0).as<qx::PvPStatus>(), arg(1),
        context.isNull() ? std::nullopt : std::optional<std::string>(context.toText())));
});
QX_REGISTER_INTERFACE(ChatScreen, IChatScreen);
QX_REGISTER_INTERFACE(ChatScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(ChatScreen, IBackgroundColor);
QX_REGISTER_INTERFACE(ChatScreen, IPageTracking);
QX_REGISTER_INTERFACE(ChatScreen, IPageContextTracking);
QX_REGISTER_INTERFACE(ChatScreen, IDestroyable);

namespace qx {

namespace {

// Without an installed translation manager the key goes through UIUtils::translate, and the values
// are not passed on.
std::string chatScreenTranslated(const std::string& key, const Value& values = {}) {
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key, values);
    return UIUtils::translate(key);
}

// Puts child on top of parent's children; one already there moves without leaving the stage.
void bringToFront(DisplayObjectContainer& parent, const DisplayObjectPtr& child) {
    if (!child) return;
    if (child->parent() == &parent)
        parent.setChildIndex(child, parent.numChildren() - 1);
    else
        parent.addChild(child);
}

// Null when there is no registry or it holds no application, so callers test the result before
// use.
INativeApplication* application() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->nativeApplicationManager().get() : nullptr;
}

}  // namespace

// The constructor only stores its data and listens for the stage; display objects are first made
// in onAddedToStage. The user argument is accepted but not kept.
ChatScreen::ChatScreen(std::shared_ptr<PvPStatus> pvpStatus, const Value&, std::optional<std::string> additionalContext)
    : _pvpStatus(std::move(pvpStatus)), _additionalContext(std::move(additionalContext)) {
    // The target test lets in only this screen's own arrival. An event whose target is one of its
    // children must not run the whole stage setup again.
    _added = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    _removed = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemovedFromStage();
    });
}

// Ends the lifetimes first, so their listeners are gone before the rest is taken apart. The list
// is destroyed here only if destroy() has not already done it.
ChatScreen::~ChatScreen() {
    _life.end();
    _stageLife.end();
    stopRefresh();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
    if (_chatScreen && !_destroyed) _chatScreen->destroy();
}

// --- Stage life

void ChatScreen::onAddedToStage() {
    // A destroyed screen stays inert even if it is put on the stage again.
    if (_destroyed) return;
    if (!_isAlreadyDrawn) {
        firstDisplay();
    } else {
        takeBackTheController();
        redisplay();
    }
    // Runs after both branches, because it attaches the back listener to the header that
    // firstDisplay has built or an earlier addition left.
    onEveryAddition();
}

// The controller follows one opponent at a time. If it already follows this one, or there is no
// status to name an opponent, nothing is asked of it.
void ChatScreen::takeBackTheController() {
    ChatController* chat = ChatController::instance();
    if (!chat || !_pvpStatus || chat->currentMessageOpponentId() == _pvpStatus->getOpponentId()) return;
    // Back over a chat with another player (or none) left open meanwhile: this one opens again.
    chat->showChat(_pvpStatus->getOpponentId(), std::nullopt, true, _pvpStatus, false);
}

// Makes the safe area band, the header and usually the overlay, once per screen. The list and the
// box are not made here; they wait for a call of createScrollableContent, which is public through
// IChatScreen.
void ChatScreen::firstDisplay() {
    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        auto band = std::make_shared<Shape>();
        band->graphics().beginFill(SAFE_AREA_COLOR);
        band->graphics().drawRect(0, 0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset());
        band->graphics().endFill();
        _safeAreaBand = band;
        addChild(band);
    }
    _scale = UIUtils::widthScaleRatio;
    buildHeader();
    fillHeader();
    _isAlreadyDrawn = true;
    // The overlay is left out only when the status says there is no earlier history with this
    // opponent. A missing status still gets the overlay.
    if (!_pvpStatus || !_pvpStatus->previousOpponentNoHistory) addLoadingOverlay();
}

// Connects what must work while the screen is on the stage: both ways back, the orientation and
// activation listeners and the polling. It also runs after a rotation, when the header is a new
// object.
void ChatScreen::onEveryAddition() {
    if (_header)
        if (DisplayObjectPtr back = _header->getChildByName("backButton"))
            back->addEventListener(MouseEvent::CLICK, [this] { onBack(); }, _stageLife);
    // A removal with skipRefreshOnReturn set leaves the callback registered, so the old one is
    // taken out before a new one is stored. Otherwise its handle would be lost and it could no
    // longer be unregistered.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback = std::make_shared<const std::function<void(Event&)>>([this](Event&) { onBack(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    prepareForTransitionIn();
    if (INativeApplication* app = application()) app->onActivate().add([this] { onActivate(); }, _stageLife);
    scheduleRefresh();
}

// Has two ways back to a visible list: resume the paused scroll engine if the removal kept it, or
// build the content again. The engine is needed for the first way, so a missing one leads to a
// rebuild.
void ChatScreen::redisplay() {
    if (_chatScreen && _chatScreen->skipRefreshOnReturn && _scroll) {
        _scroll->resumeScrolling();
        updateActiveCells();
    } else {
        createScrollableContent();
    }
    // The flag counts for one return only; the next removal tears down normally unless it is set
    // again.
    if (_chatScreen) _chatScreen->skipRefreshOnReturn = false;
}

// Polling stops in either case. With skipRefreshOnReturn set, the scroll engine is only paused and
// its listeners stay, which is what lets redisplay resume it; otherwise engine, listeners and back
// callback all go.
void ChatScreen::onRemovedFromStage() {
    stopRefresh();
    if (_chatScreen && _chatScreen->skipRefreshOnReturn) {
        if (_scroll) _scroll->pauseScrolling();
        return;
    }
    if (_scroll) {
        _scroll->removeScrollControll();
        _scroll.reset();
    }
    _scrollLife.end();
    _stageLife.end();
    if (_backCallback) {
        NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
        _backCallback.reset();
    }
}

// --- Header

void ChatScreen::buildHeader() {
    // Ends the old header's listeners and also expires the guard of an online status request still
    // on its way for it.
    _headerLife.end();
    if (_header && _header->parent()) _header->parent()->removeChild(_header.get());
    _header = ClipLibrary::instance().create("chat_ChatHeader");
    if (!_header) return;
    _header->setScaleX(_scale);
    _header->setScaleY(_scale);
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    addChild(_header);
    const DisplayObjectPtr background = _header->numChildren() > 0 ? _header->getChildAt(0) : nullptr;
    DisplayObjectPtr back = _header->getChildByName("backButton");
    if (back) ButtonHelper::setupButton(back);
    if (DeviceUtil::isTablet()) {
        // The header's width is read here before the background is stretched below; afterwards it
        // would include the stretch and the header would no longer be centred by its own width.
        _header->setX((UIUtils::stageWidth() - _header->width()) / 2);
        if (background) {
            // Converts stage pixels to the header's scaled units. With a stage 1536 wide, scale 2
            // and header x 128, the background gets width 768 and x -64, which covers the stage
            // from 0 to 1536.
            background->setWidth(UIUtils::stageWidth() / _header->scaleX());
            background->setX(-_header->x() / _header->scaleX());
        }
        if (back) back->setX(-_header->x() / UIUtils::widthScaleRatio);
    }
    if (DisplayObjectPtr options = _header->getChildByName("chatSettings")) {
        const double headerWidth = background ? background->width() * _header->scaleX() : _header->width();
        (void)headerWidth;
        const double designWidth = 640;
        // Puts the button's right edge at the right end of the header area. On a phone header x
        // stays 0, so a button 60 wide lands at 580. On a tablet with stage width 1536, scale 2
        // and header x 128 it lands at -64 + 768 - 60 = 644, and its right edge at stage pixel
        // 1536.
        options->setX(-_header->x() / _header->scaleX() + (DeviceUtil::isTablet() ? UIUtils::stageWidth() / _header->scaleX() : designWidth) -
                      options->width());
        // Stays hidden until fillHeader shows it, which happens only when there is a status to
        // open options for.
        options->setVisible(false);
        ButtonHelper::setupButton(options);
        options->addEventListener(MouseEvent::CLICK, [this](Event& e) { onOptionsButtonClicked(&e); }, _headerLife);
    }
}

void ChatScreen::fillHeader() {
    if (!_header || !_pvpStatus) return;
    auto title = std::dynamic_pointer_cast<TextField>(_header->getChildByName("headerText"));
    if (title) {
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(title, "CHAT_HEADER", {}, true, true, true);
        // Written after the translated header text, so the opponent's name is what remains in the
        // field.
        title->setText(_pvpStatus->getFullOpponentName());
    }
    auto status = std::dynamic_pointer_cast<TextField>(_header->getChildByName("headerTime"));
    if (IProfileController* profiles = IProfileController::installed()) {
        // The answer may come after the header was rebuilt. The guard is tested first, before any
        // member is read, and an answer for an old header is dropped.
        Guard alive = _headerLife.guard();
        profiles->fetchOnlineStatus(_pvpStatus->getOpponentId())->onSuccess([this, alive, status](const Value& v) {
            if (alive.expired() || !stage() || !status) return;
            auto online = v.as<ProfileDetailsOnline>();
            if (!online) return;
            if (online->isOnline())
                status->setText(chatScreenTranslated("PROFILE_ONLINE_STATUS"));
            else
                status->setText(chatScreenTranslated("PROFILE_OFFLINE_STATUS_AGO",
                                           Value::object({{"duration", DateHelper::getDisplayedTimeFromTimestamp(online->lastOnline())}})));
        });
    }
    if (DisplayObjectPtr options = _header->getChildByName("chatSettings")) options->setVisible(true);
}

// The stage y where the content begins. It measures the background and not the whole header, so
// children reaching past the background do not count. With y 40, a background 88 high and scale 2
// it gives 216; without a header it is the top offset.
double ChatScreen::headerBottom() const {
    if (!_header) return MobileDeviceUtil::getPossibleTopOffset();
    const DisplayObjectPtr background = _header->numChildren() > 0 ? _header->getChildAt(0) : nullptr;
    return _header->y() + (background ? background->height() : 0) * _header->scaleY();
}

// --- Content

void ChatScreen::createScrollableContent() {
    if (_destroyed) return;
    if (_scroll) {
        _scroll->removeScrollControll();
        _scroll.reset();
    }
    // The list outlives a rebuild, so its listeners from the last build must go first; otherwise
    // each rebuild would add another set and one event would be handled several times.
    _scrollLife.end();
    if (!_scrollableContent) {
        _scrollableContent = std::make_shared<Sprite>();
        addChild(_scrollableContent);
    }
    _scrollableContent->setScaleX(_scale);
    _scrollableContent->setScaleY(_scale);
    _scrollableContent->setY(headerBottom());

    // The box is made once and kept over rebuilds. A rotation discards it, and the one made here
    // then takes the text saved from it; the exchange empties the store so that text is used only
    // once.
    if (!_chatBox) {
        _chatBox = std::make_shared<ChatScreenCommentBox>(_pvpStatus, this);
        _chatBox->setScaleX(_scale);
        _chatBox->setScaleY(_scale);
        _chatBox->setTextSaved(std::exchange(_textForNewBox, {}));
    }
    if (!_chatScreen)
        _chatScreen = std::make_shared<ChatScreenContent>(_pvpStatus, _additionalContext ? Value(*_additionalContext) : Value(), this);
    _scrollableContent->addChild(_chatScreen);

    // Heard before the list redraws: a list that holds its messages lays them out at once.
    _chatScreen->addEventListener(ChatScreenContent::CHAT_SCREEN_READY, [this] { rebuildScrollEngine(); }, _scrollLife);
    // True until updateChatScreen has accepted a first answer. After that a rebuild shows the
    // messages the list already holds, without waiting for the controller.
    if (_needsToFetchMessage) {
        addLoadingOverlay();
        if (ChatController* chat = ChatController::instance()) chat->refreshMessages();
    } else if (_shouldDisplayMessages) {
        _chatScreen->displayMessageList();
    }
    // Elements measured as they came near moved what is in view: the view follows it.
    _chatScreen->layoutChanged.add(
        [this](double dy) {
            if (_scroll) _scroll->followContentShift(0, dy);
        },
        _scrollLife);

    if (_panel && _panel->parent()) _panel->parent()->removeChild(_panel.get());
    _panel.reset();
    const std::string state = _chatBox->getCurrentState();
    const User* user = SessionProxy::exists() ? SessionProxy::instance().getUser().get() : nullptr;
    // The player's chat filter applies only to random encounters. When the opponent is also
    // unavailable, the filtered panel wins.
    const bool filtered = user && user->getLocalSettings().chatFiltered && _pvpStatus && _pvpStatus->getIsRandomEncounter();
    if (filtered || state == ChatStates::UNAVAILABLE_OPPONENT) {
        _shouldDisplayMessages = false;
        showPanel(filtered ? "chat_ChatFilteredPanel" : "chat_ChatUnavailablePanel");
        if (_chatBox->parent()) _chatBox->parent()->removeChild(_chatBox.get());
        _chatScreen->setVisible(false);
    } else {
        _shouldDisplayMessages = true;
        _chatScreen->setVisible(true);
        // While the overlay is up the box is frozen and not brought to the front, so it does not
        // lie over the loading display.
        if (_loadingOverlay)
            _chatBox->freezeText();
        else
            bringToFront(*this, _chatBox);
    }
    // From here on refreshStep no longer asks for the content to be built by the answer.
    _contentBuilt = true;
    updateActiveCells();
    // The order of these calls is the stacking order, since each one goes on top of the last:
    // content, box, header, then the overlay if there is one. The header must follow the content
    // so that scrolled messages pass beneath it.
    bringToFront(*this, _scrollableContent);
    // The input stays over the messages that scroll under it.
    if (_chatBox->parent() == this) bringToFront(*this, _chatBox);
    bringToFront(*this, _header);
    bringToFront(*this, _loadingOverlay);
}

void ChatScreen::showPanel(const char* linkage) {
    _panel = ClipLibrary::instance().create(linkage);
    if (!_panel) return;
    auto description = std::dynamic_pointer_cast<TextField>(_panel->getChildByName("descriptionTextfield"));
    if (std::string(linkage) == "chat_ChatFilteredPanel") {
        if (description) description->setText(chatScreenTranslated("USER_UNAVAILABLE_DESCRIPTION"));
        if (auto change = std::dynamic_pointer_cast<TextField>(_panel->getChildByName("changeSettingsTextfield")))
            change->setText(chatScreenTranslated("USER_UNAVAILABLE_CHANGE_SETTINGS"));
    } else if (description) {
        std::string text = chatScreenTranslated("OPPONENT_UNAVAILABLE_DESCRIPTION");
        text = UIUtils::replaceAll(text, "{opponentName}", _pvpStatus ? _pvpStatus->getOpponentName() : "");
        description->setText(text);
    }
    // The panel sits inside the scaled content, so the stage width is divided by the scale first.
    // With a stage 1536 wide, scale 2 and a panel 500 wide, x is (768 - 500) / 2 = 134.
    _panel->setX(DeviceUtil::isTablet() ? (UIUtils::stageWidth() / _scale - _panel->width()) / 2 : PANEL_X);
    _panel->setY(PANEL_Y);
    _scrollableContent->addChild(_panel);
}

// Runs whenever the list reports CHAT_SCREEN_READY and replaces the engine, so code that holds
// _scroll across a list update must read it again.
void ChatScreen::rebuildScrollEngine() {
    if (!_header || !_chatScreen || !_chatBox || !_scrollableContent) return;
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    _scroll->setHorizontalScrollingEnabled(false);
    _scroll->setVerticalScrollingEnabled(true);
    _scroll->setScrollBarVerticalPaddingBottom(20);
    const double top = headerBottom();
    // The view runs from the header's bottom to the stage's bottom, less the keyboard padding:
    // 1136 - 128 - 0 = 1008. The clamp to 0 keeps the height from going negative when the padding
    // exceeds the space left.
    const Rectangle viewport{0, top, static_cast<double>(UIUtils::stageWidth()),
                             std::max(0.0, UIUtils::stageHeight() - top - _keyboardPadding)};
    _scroll->addScrollControll(_scrollableContent, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                               viewport);
    _scroll->addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [this] { onScrollPositionChange(); }, _scrollLife);
    // Only a list taller than the view starts at its end; a short one stays at the top, under the
    // header.
    if (_chatScreen->height() * UIUtils::stageHeight() / 1136 > viewport.height) _scroll->scrollToBottom();
    if (_shouldDisplayMessages) bringToFront(*this, _chatBox);
    updateActiveCells();
}

void ChatScreen::updateActiveCells() {
    if (!_chatScreen || !_scrollableContent) return;
    if (_scroll && _scroll->scrollRect()) {
        const Rectangle& r = *_scroll->scrollRect();
        _chatScreen->updateVisibleCells(r.y, r.y + r.height);
    } else {
        // Without a scroll rectangle the whole space under the header counts as visible, in list
        // units: a stage 2272 high, header bottom 256 and scale 2 give 0 to 1008.
        _chatScreen->updateVisibleCells(0, (UIUtils::stageHeight() - headerBottom()) / _scale);
    }
}

void ChatScreen::onScrollPositionChange() {
    updateActiveCells();
    if (!_scroll || !_chatScreen) return;
    // At y 149 a fetch starts, at 150 it does not. Position events keep coming while the finger
    // moves, so _updatingChat holds back further requests until updateChatScreen clears it.
    if (_scroll->scrollPosition().y < FETCH_TRIGGER_DISTANCE && _chatScreen->hasMoreMessage() && !_updatingChat) {
        _updatingChat = true;
        if (ChatController* chat = ChatController::instance()) chat->fetchOldMessage();
        MemoryCacheManager::flushCaches();
        // A garbage-collection hint has no counterpart here.
    }
}

void ChatScreen::updateChatScreen(const Value& messages, bool hasMore, bool scrollToBottom) {
    // An answer is taken only while the list hangs in the scroll content; before the content is
    // built there is nothing to fill.
    if (!_chatScreen || !_scrollableContent || _chatScreen->parent() != _scrollableContent.get()) return;
    removeLoadingOverlay();
    if (_shouldDisplayMessages) {
        // Reads _scroll on each call, because the update between the two measurements may make the
        // list ready and so replace the engine. Without an engine or bounds the height is 0.
        const auto bounds = [this] {
            const auto b = _scroll ? _scroll->contentBounds() : std::nullopt;
            return b ? b->height : 0.0;
        };
        const double before = bounds();
        _chatScreen->updateChatScreen(messages, hasMore);
        // Older messages push the list down, so the view moves by the height gained. If the
        // content grows from 1000 to 1600, it scrolls to 600, where the message that used to be
        // first now lies.
        if (!scrollToBottom && _scroll) _scroll->scrollToXY(0, bounds() - before);
    }
    _updatingChat = false;
    _needsToFetchMessage = false;
    if (_shouldDisplayMessages && _chatBox) {
        const auto& name = _chatBox->chatBoxState();
        // Undoes the hiding done by addLoadingOverlay, except when the box has no state yet or its
        // state allows no writing.
        _chatBox->setVisible(name && *name != ChatStates::GAME_OVER && *name != ChatStates::UNAVAILABLE_OPPONENT);
    }
    updateActiveCells();
}

// --- Overlay

void ChatScreen::addLoadingOverlay() {
    if (!_loadingOverlay) {
        const double top = headerBottom();
        _loadingOverlay = std::make_shared<LoadingOverlay>(UIUtils::stageWidth(), std::max(0.0, UIUtils::stageHeight() - top));
        _loadingOverlay->setY(top);
    }
    if (_chatBox && _chatBox->parent() == this) _chatBox->setVisible(false);
    bringToFront(*this, _loadingOverlay);
}

void ChatScreen::removeLoadingOverlay() {
    if (!_loadingOverlay) return;
    if (_loadingOverlay->parent()) _loadingOverlay->parent()->removeChild(_loadingOverlay.get());
    _loadingOverlay.reset();
}

// --- Refresh

void ChatScreen::scheduleRefresh() {
    _refreshTimer = Loop::current().setTimeout(REFRESH_INTERVAL_MS, [this] { refreshStep(); });
}

void ChatScreen::stopRefresh() { _refreshTimer.cancel(); }

// One link of a chain of single timeouts. Off the stage it returns before scheduling, which ends
// the chain until onEveryAddition starts it again.
void ChatScreen::refreshStep() {
    if (!stage() || _destroyed) return;
    // Scheduled before the tests below, so a poll skipped because the controller is busy does not
    // stop the polling.
    scheduleRefresh();
    ChatController* chat = ChatController::instance();
    if (!chat || chat->hasPendingOperations() || !_pvpStatus) return;
    // Until the content is built (a first status that failed) the answer builds it.
    chat->showChat(_pvpStatus->getOpponentId(), std::nullopt, true, nullptr, !_contentBuilt);
}

void ChatScreen::afterSendResult() {
    if (_destroyed) return;
    if (stage()) scheduleRefresh();
}

// --- Buttons and notices

void ChatScreen::onOptionsButtonClicked(Event* event) {
    UIUtils::playClick();
    removeLoadingOverlay();
    if (ChatController* chat = ChatController::instance()) {
        chat->showChatOptions(_pvpStatus, _additionalContext ? Value(*_additionalContext) : Value());
        chat->refreshMessages();
    }
    fillHeader();
    // Takes the list and any panel out together, so the panel pointer can simply be dropped;
    // createScrollableContent then adds the same list object back.
    if (_scrollableContent) _scrollableContent->removeChildren();
    _panel.reset();
    createScrollableContent();
    if (event) event->stopPropagation();
}

// Shared by the header button and the device's back callback, so both do the same. The controller
// leaves the chat after the previous screen was asked for, with an empty id if there is no status.
void ChatScreen::onBack() {
    UIUtils::playClick();
    if (Game* game = Game::current()) game->showPreviousScreen();
    if (ChatController* chat = ChatController::instance()) chat->leaveChat(_pvpStatus ? _pvpStatus->getOpponentId() : std::string());
}

void ChatScreen::onActivate() { refreshNativeTextTwice(); }

// Refreshes the native text at once and again 100 ms later. The box is tested again in the timer,
// because a rotation may have discarded it in between.
void ChatScreen::refreshNativeTextTwice() {
    if (!_chatBox) return;
    _chatBox->refreshNativeText();
    _nativeTextTimer = Loop::current().setTimeout(NATIVE_TEXT_REFRESH_DELAY_MS, [this] {
        if (_chatBox) _chatBox->refreshNativeText();
    });
}

// --- Transitions

void ChatScreen::prepareForTransitionIn() {
    if (_chatBox) _chatBox->setScreenTransitionState(true);
    // Both onEveryAddition and a transition may call this for one showing. Ending the lifetime
    // first leaves a single orientation listener.
    _orientationLife.end();
    OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _orientationLife);
}

void ChatScreen::prepareForTransitionAsComplete() {
    if (_chatBox) _chatBox->setScreenTransitionState(false);
}

void ChatScreen::prepareForTransitionOut() {
    if (_chatBox) _chatBox->setScreenTransitionState(true);
    _orientationLife.end();
}

// Rebuilds what depends on the scale. The header comes before redisplay, since the content is
// placed at the header's bottom, and onEveryAddition comes last to attach to the new back button.
void ChatScreen::onOrientationChanged() {
    if (_chatBox) {
        _chatBox->setCommentBoxState<KeyboardDownState>();
        if (_chatBox->parent()) _chatBox->parent()->removeChild(_chatBox.get());
        // The new box goes on with what was typed.
        _textForNewBox = _chatBox->textSaved();
        // Text in a live native input replaces the saved text, as it is what the player sees at
        // the moment of turning.
        if (auto input = _chatBox->getNativeText()) _textForNewBox = input->text();
        _chatBox.reset();
    }
    stopRefresh();
    _scale = UIUtils::widthScaleRatio;
    buildHeader();
    fillHeader();
    // Ends the stage listeners before onEveryAddition adds them again; otherwise each rotation
    // would leave one more activation listener.
    _stageLife.end();
    redisplay();
    onEveryAddition();
    refreshNativeTextTwice();
}

// --- Tracking and the end

std::optional<PageViewTrackingContext> ChatScreen::getTrackingContext() const {
    IPvPController* pvp = IPvPController::installed();
    PvPStatusPtr active = pvp ? pvp->getActivePvpStatus() : nullptr;
    if (!active || !active->getQuiz()) return std::nullopt;
    TrackerController* tracker = TrackerController::instance();
    return PageViewTrackingContext(tracker ? tracker->getGameId() : std::nullopt);
}

void ChatScreen::destroy() {
    if (_destroyed) return;
    // Set before anything is torn down, so a repeated destroy, a late timer or a return to the
    // stage finds the flag and does nothing.
    _destroyed = true;
    stopRefresh();
    _nativeTextTimer.cancel();
    if (_scroll) {
        _scroll->removeScrollControll();
        _scroll.reset();
    }
    _scrollLife.end();
    if (_chatScreen) {
        // The list is destroyed explicitly before the pointer is dropped, as others may still hold
        // a reference to it.
        _chatScreen->destroy();
        _chatScreen.reset();
    }
    MockupBitmapStageTextfield::disposeDrawingSurface();
    _stageLife.end();
    _orientationLife.end();
    MemoryCacheManager::flushCaches();
    // A garbage-collection hint has no counterpart here.
}

}  // namespace qx
