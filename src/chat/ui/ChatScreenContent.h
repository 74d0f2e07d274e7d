#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "chat/ImageDisplayAttachment.h"
#include "chat/ui/ChatElement.h"
#include "core/async/Future.h"
#include "core/async/Progressor.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"
#include "ui/IDestroyable.h"

namespace qx {

class ChatSlot;
class ISendChatMessageListener;
class ISendingMessage;
class MovieClip;
class PendingConfirmationImageMessage;
class PendingConfirmationMessage;
class PvPStatus;
class TextField;

// The message list of one chat screen: a column of elements built from the delivered items
// (bubbles by kind and side, the how-you-met and online items) and the local pending bubbles,
// laid out top to bottom around the centre line with same-sender grouping and date headers,
// active only near the visible band. Dispatches "CHAT_SCREEN_READY" after every layout. Taps
// become link lists, re-sends, the big picture viewer and profile openings through the
// screen's listener, which must outlive the list.
class ChatScreenContent : public Sprite, public IDestroyable {
public:
    static constexpr const char* CHAT_SCREEN_READY = "CHAT_SCREEN_READY";
    static constexpr double TOP_MARGIN = 25;
    static constexpr double WHEEL_GAP = 25;
    static constexpr double WHEEL_SIZE = 50;
    static constexpr double WHEEL_Y = 45;
    static constexpr double DATE_BEFORE = 45;
    static constexpr double DATE_AFTER = 40;
    static constexpr double DESIGN_HALF_WIDTH = 320;
    static constexpr const char* TOP_MARKER = "shapeTop";

    ChatScreenContent(std::shared_ptr<PvPStatus> pvpStatus, Value additionalContext,
                      ISendChatMessageListener* listener);
    ~ChatScreenContent() override;
    ChatScreenContent(const ChatScreenContent&) = delete;
    ChatScreenContent& operator=(const ChatScreenContent&) = delete;

    // A delivery from the controller (a list of items); ignored when it holds the same items
    // as the list already does.
    void updateChatScreen(const Value& messages, bool hasMore);
    // Builds the elements from the held items and lays them out.
    void displayMessageList();
    // Append a local pending item and rebuild; the item is returned. sentStamp: the stamp of the
    // send, by which its server copy is known.
    std::shared_ptr<PendingConfirmationMessage> createFakeMessage(const std::string& text, const FuturePtr& sendFuture,
                                                                  const Value& additionalContext = {},
                                                                  const std::string& sentStamp = {});
    std::shared_ptr<PendingConfirmationImageMessage> createFakeImageMessage(const ImageDisplayAttachmentPtr& attachment,
                                                                            const Value& additionalContext,
                                                                            const ProgressorPtr& progressor);
    void repositionChatElements();
    // Activates the elements near the band (list coordinates).
    void updateVisibleCells(double startY, double endY);
    bool hasMoreMessage() const { return _hasMoreMessage; }
    void destroy() override;

    // The elements of the current build in order, the held items, and the parts of the build.
    const std::vector<ChatElementPtr>& chatSlots() const { return _chatSlots; }
    const Value& messages() const { return _messages; }
    double maxChatSlotHeight() const { return _maxChatSlotHeight; }
    const std::shared_ptr<Sprite>& chatMessageContainer() const { return _chatMessageContainer; }
    const std::shared_ptr<MovieClip>& loadingWheel() const { return _loadingWheel; }
    const std::shared_ptr<TextField>& emptyStateText() const { return _emptyText; }
    int buildCount() const { return _builds; }

    // Set before the big picture viewer opens; the screen reads and clears it on return.
    bool skipRefreshOnReturn = false;

private:
    std::string opponentName() const;
    ChatElementPtr makeElement(const Value& item, std::string& lastSenderId, const std::string& name);
    void listenTo(const std::shared_ptr<ChatSlot>& slot);
    void onSlotTapped(const std::shared_ptr<ChatSlot>& slot, Event& event);
    void appendPending(const VonoMessagePtr& item);
    // The held failed pending items that a delivery lacks (neither the item nor its server
    // copy), to stand at its end.
    std::vector<Value> keptFailedItems(const Value& delivery) const;
    static bool sameItem(const Value& a, const Value& b);

    std::shared_ptr<PvPStatus> _pvpStatus;
    Value _additionalContext;
    ISendChatMessageListener* _sendMessageListener;
    Value _messages;
    // The local pending items held (appended since the last delivery, or kept failed).
    std::vector<Value> _pendingItems;
    bool _hasMoreMessage = false;
    std::shared_ptr<MovieClip> _loadingWheel;
    std::shared_ptr<Sprite> _scrollableContent;
    std::shared_ptr<Sprite> _chatMessageContainer;
    std::shared_ptr<TextField> _emptyText;
    std::vector<ChatElementPtr> _chatSlots;
    double _maxChatSlotHeight = 0;
    int _builds = 0;
    // The elements stand in y order (the band is then found by halving), and the range of
    // them looked at by the last band.
    bool _inYOrder = true;
    std::size_t _activeFirst = 0;
    std::size_t _activeLast = 0;
    bool _destroyed = false;
    Connection _addedListener;
    Lifetime _life;
};

}  // namespace qx
