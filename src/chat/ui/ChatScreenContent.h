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
#include "platform/Signal.h"
#include "platform/display/Sprite.h"
#include "ui/IDestroyable.h"

namespace qx {

class ChatSlot;
class ISendChatMessageListener;
class ISendingMessage;
class MovieClip;
class Object;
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
//
// A long conversation costs what changes, not its length: an item delivered again keeps its
// element and its place, and an element is built (put on the stage and measured) only when it
// comes near the band, or at a delivery when it is among the newest, which the screen shows
// first. Until then its height is estimated; when measuring corrects it, the elements below move
// and layoutChanged tells the view how far the rows it shows moved, so that it can follow them.
// A bubble that leaves the band gives up what its build made and keeps its measured height.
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
    // The empty-state text's top, at the least, and its distance under the status items above it.
    static constexpr double EMPTY_TEXT_Y = 50;
    static constexpr double EMPTY_TEXT_GAP = 20;
    static constexpr double EMPTY_TEXT_WIDTH = 600;
    static constexpr const char* TOP_MARKER = "shapeTop";
    // Keeps the container's bottom at the end of the last element, built or not.
    static constexpr const char* BOTTOM_MARKER = "shapeBottom";

    ChatScreenContent(std::shared_ptr<PvPStatus> pvpStatus, Value additionalContext,
                      ISendChatMessageListener* listener);
    ~ChatScreenContent() override;
    ChatScreenContent(const ChatScreenContent&) = delete;
    ChatScreenContent& operator=(const ChatScreenContent&) = delete;

    // A delivery from the controller (a list of items); ignored when it holds the same items
    // as the list already does.
    void updateChatScreen(const Value& messages, bool hasMore);
    // Builds the elements from the held items and lays them out; an item already shown keeps
    // its element.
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
    // Activates the elements near the band (list coordinates), building those that come near.
    void updateVisibleCells(double startY, double endY);
    bool hasMoreMessage() const { return _hasMoreMessage; }
    void destroy() override;

    // Dispatched when elements moved without a delivery (measured as they came near), with how
    // far the rows shown in the last band moved; the view scrolls by as much to keep them in
    // place. The band given next is expected to have moved by it too.
    Signal<double> layoutChanged;

    // The elements of the held items in order (built or not), the held items, and the parts of
    // the build.
    const std::vector<ChatElementPtr>& chatSlots() const { return _chatSlots; }
    const Value& messages() const { return _messages; }
    double maxChatSlotHeight() const { return _maxChatSlotHeight; }
    const std::shared_ptr<Sprite>& chatMessageContainer() const { return _chatMessageContainer; }
    const std::shared_ptr<MovieClip>& loadingWheel() const { return _loadingWheel; }
    const std::shared_ptr<TextField>& emptyStateText() const { return _emptyText; }
    int buildCount() const { return _builds; }
    // Whether the element at index has been built and measured (else its height is estimated).
    bool isMeasured(std::size_t index) const { return index < _rows.size() && _rows[index].measured; }
    // The height the layout gives the element at index (measured or estimated).
    double layoutHeight(std::size_t index) const { return index < _rows.size() ? _rows[index].height : 0; }
    // The builds of elements so far, of every delivery (an element built again after it gave
    // up its build counts again).
    int builtElementCount() const { return _builtElements; }

    // Set before the big picture viewer opens; the screen reads and clears it on return.
    bool skipRefreshOnReturn = false;

private:
    // Estimates of the height of an element not built yet, from its kind and content.
    static constexpr double STATUS_ESTIMATE = 60;
    static constexpr double ONE_LINE_TEXT_ESTIMATE = 100;
    static constexpr double TEXT_LINE_ESTIMATE = 32.5;
    static constexpr std::size_t CHARACTERS_PER_LINE = 30;
    static constexpr double QUIZ_CONTEXT_ESTIMATE = 120;
    static constexpr double PICTURE_EXTRA_ESTIMATE = 35;
    static constexpr double DATE_HEADER_ESTIMATE = 37;

    // What a held item is, told from its class.
    struct ItemKind {
        VonoMessage* message = nullptr;  // null for anything that is no message
        bool meeting = false;
        bool online = false;
        bool pending = false;
        bool text = false;
        bool picture = false;
    };
    static ItemKind kindOf(const Value& item);

    // The layout's view of one element.
    struct Row {
        const Object* item = nullptr;  // the held item it shows
        ChatSlot* bubble = nullptr;    // the element, when it is a bubble
        bool pending = false;          // the item is a pending one
        bool online = false;           // the element is the online line
        bool heard = false;            // the list listens to the element's taps
        double top = 0;
        double height = 0;  // measured, or estimated while not measured
        double bottom = 0;  // the lowest point of the element below its top
        double gap = 0;     // what the layout adds after the height, to the next top
        bool measured = false;
    };

    std::string opponentName() const;
    ChatElementPtr makeElement(const Value& item, const ItemKind& kind, bool isUser, const std::string& name);
    // Whether the item gives a bubble on the player's side; lastSenderId follows the items.
    bool isUserSide(const ItemKind& kind, std::string& lastSenderId) const;
    void listenTo(ChatSlot& slot);
    void onSlotTapped(const std::shared_ptr<ChatSlot>& slot, Event& event);
    void appendPending(const VonoMessagePtr& item);
    // The held failed pending items that a delivery lacks (neither the item nor its server
    // copy), to stand at its end.
    std::vector<Value> keptFailedItems(const Value& delivery) const;
    static bool sameItem(const Value& a, const Value& b);

    void makeContainer();
    void dropElement(const ChatElementPtr& element);
    void addEmptyText(const std::string& name);
    void addMarkers();
    // Grouping, time labels and pictures of every element, then the positions.
    void layOut();
    // The tops from index on, from the heights; places the bottom marker.
    void placeFrom(std::size_t index);
    double estimatedHeight(const ChatElement& element) const;
    // Puts the element on the container in list order, which builds it when the list is on the
    // stage, and measures it; true when its layout height changed.
    bool attach(std::size_t index);
    void detach(std::size_t index);
    // Puts an unbuilt element in place of a message bubble that left the band, which frees what
    // its build made; its measured height stays. Pending items keep theirs.
    void recycle(std::size_t index);
    // Measures a built element again; true when its height changed.
    bool measure(std::size_t index);
    // The range of elements whose top lies within the band widened by the largest height.
    std::pair<std::size_t, std::size_t> nearRange(double startY, double endY) const;
    // Builds the newest elements that fill a screen, the part the screen shows after a delivery.
    void buildNewest();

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
    std::shared_ptr<DisplayObject> _bottomMarker;
    std::shared_ptr<TextField> _emptyText;
    std::vector<ChatElementPtr> _chatSlots;
    std::vector<Row> _rows;
    // The opponent name the elements were made with.
    std::string _elementsName;
    double _maxChatSlotHeight = 0;
    // What measured elements taught the estimates: the height of a one-line text bubble.
    double _oneLineTextHeight = 0;
    int _builds = 0;
    int _builtElements = 0;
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
