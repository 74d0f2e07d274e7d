#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/ISendChatMessageListener.h"
#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "tracking/IPageContextTracking.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/IChatScreen.h"
#include "ui/transitions/IBackgroundColor.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class ChatScreenCommentBox;
class ChatScreenContent;
class LoadingOverlay;
class PvPStatus;
class ScrollController;

// The conversation with the opponent of one game: a header (name, online line, back and options
// buttons), the message list in a vertical scroll area and the comment box at the bottom. It
// polls the chat controller every 10 s while on the stage, fetches older messages when scrolled
// near the top, and passes the box's sends and the list's retries to the controller. Shown by
// the controller through the screen manager as "ChatScreen"; registered under that name.
class ChatScreen : public Sprite,
                   public ISendChatMessageListener,
                   public IChatScreen,
                   public ITransitionScreen,
                   public IBackgroundColor,
                   public IPageContextTracking,
                   public IDestroyable {
public:
    static constexpr TimeMs REFRESH_INTERVAL_MS = 10000;
    // List pixels from the top below which older messages are fetched.
    static constexpr double FETCH_TRIGGER_DISTANCE = 150;
    static constexpr double PANEL_X = 0;
    static constexpr double PANEL_Y = 30;
    static constexpr std::uint32_t SAFE_AREA_COLOR = 0x20A7FC;
    static constexpr TimeMs NATIVE_TEXT_REFRESH_DELAY_MS = 100;
    static constexpr TimeMs NOTIFICATION_KEYBOARD_DELAY_MS = 250;
    static constexpr TimeMs NOTIFICATION_POPUP_DELAY_MS = 500;
    static constexpr const char* NOTIFICATIONS_POPUP_TYPE = "chatNotificationsOff";

    ChatScreen(std::shared_ptr<PvPStatus> pvpStatus, const Value& user = {}, std::optional<std::string> additionalContext = {});
    ~ChatScreen() override;
    ChatScreen(const ChatScreen&) = delete;
    ChatScreen& operator=(const ChatScreen&) = delete;

    // IChatScreen
    void updateChatScreen(const Value& messages, bool hasMore, bool scrollToBottom) override;
    void createScrollableContent() override;

    // ISendChatMessageListener
    FuturePtr sendTextMessage(const std::string& text, const std::shared_ptr<ISendingMessage>& retrying = nullptr) override;
    FuturePtr sendImageMessage(const ImageDisplayAttachmentPtr& attachment,
                               const std::shared_ptr<ISendingMessage>& retrying = nullptr) override;
    void repositionList(double coveredHeight = 0) override;
    void profileClicked(const std::string& userId) override;
    void showLinks(const std::vector<std::string>& links) override;

    void onOptionsButtonClicked(Event* event = nullptr);
    void onBack();

    // ITransitionScreen
    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override;
    // IBackgroundColor: white.
    std::uint32_t bgColor() const override { return 0xFFFFFF; }
    // IPageContextTracking
    std::string getTrackingName() const override { return "chat"; }
    std::optional<PageViewTrackingContext> getTrackingContext() const override;
    void destroy() override;

    // --- Observation
    const std::shared_ptr<PvPStatus>& pvpStatus() const { return _pvpStatus; }
    const std::optional<std::string>& additionalContext() const { return _additionalContext; }
    const MovieClipPtr& header() const { return _header; }
    const std::shared_ptr<ChatScreenContent>& chatScreen() const { return _chatScreen; }
    const std::shared_ptr<ChatScreenCommentBox>& chatBox() const { return _chatBox; }
    const std::shared_ptr<Sprite>& scrollableContent() const { return _scrollableContent; }
    const std::shared_ptr<ScrollController>& scroll() const { return _scroll; }
    const std::shared_ptr<LoadingOverlay>& loadingOverlay() const { return _loadingOverlay; }
    // The filtered or unavailable panel shown instead of the conversation; null when none.
    const MovieClipPtr& panel() const { return _panel; }
    double keyboardPadding() const { return _keyboardPadding; }
    bool shouldDisplayMessages() const { return _shouldDisplayMessages; }
    bool isUpdatingChat() const { return _updatingChat; }
    bool refreshPending() const { return _refreshTimer.active(); }
    bool contentBuilt() const { return _contentBuilt; }

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void firstDisplay();
    void onEveryAddition();
    void redisplay();
    void takeBackTheController();
    void buildHeader();
    void fillHeader();
    void scheduleRefresh();
    void stopRefresh();
    void refreshStep();
    void rebuildScrollEngine();
    void updateActiveCells();
    void onScrollPositionChange();
    void addLoadingOverlay();
    void removeLoadingOverlay();
    double headerBottom() const;
    void showPanel(const char* linkage);
    void checkNotifications();
    void onActivate();
    void onOrientationChanged();
    void refreshNativeTextTwice();
    void afterSendResult();
    std::string trackingScreenName(const char* otherwise) const;

    std::shared_ptr<PvPStatus> _pvpStatus;
    std::optional<std::string> _additionalContext;
    MovieClipPtr _header;
    std::shared_ptr<DisplayObject> _safeAreaBand;
    std::shared_ptr<ChatScreenContent> _chatScreen;
    std::shared_ptr<ChatScreenCommentBox> _chatBox;
    std::shared_ptr<Sprite> _scrollableContent;
    std::shared_ptr<ScrollController> _scroll;
    std::shared_ptr<LoadingOverlay> _loadingOverlay;
    MovieClipPtr _panel;
    // What the box discarded at a rotation had typed, for the next one.
    std::string _textForNewBox;
    double _keyboardPadding = 0;
    double _scale = 1;
    bool _isAlreadyDrawn = false;
    bool _updatingChat = false;
    bool _shouldDisplayMessages = true;
    bool _needsToFetchMessage = true;
    bool _contentBuilt = false;
    bool _destroyed = false;
    // A notifications check or its popup is on its way.
    bool _notificationCheckPending = false;
    Timer _refreshTimer;
    Timer _nativeTextTimer;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _added;
    ScopedConnection _removed;
    Lifetime _stageLife;
    Lifetime _orientationLife;
    Lifetime _headerLife;
    Lifetime _scrollLife;
    Lifetime _life;
};

}  // namespace qx
