#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <functional>
#include <typeindex>

#include "chat/ImageDisplayAttachment.h"
#include "chat/ui/commentBox/RecentImageThumbView.h"
#include "chat/ui/commentBox/CommentBoxState.h"
#include "core/async/Future.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

class Event;
class IImagePicker;
class INativeText;
class ISendChatMessageListener;
class PvPStatus;

// The input bar at the bottom of the chat screen. From the game's chat permission it shows the
// text input (with the photo button), a disabled bar for a blocked chat or one counting the
// games still needed, or nothing. A small machine of state objects, one per class, lays the bar
// out and handles its input; texts and pictures go to the screen through its listener, which
// also hears how much room the bar takes at the bottom of the stage. The screen scales the box
// by the width ratio, so inside it lengths are design pixels and its own y is in stage pixels.
class ChatScreenCommentBox : public Sprite {
public:
    // The identifier of the box's native input in the game's registry.
    static constexpr const char* CHAT_TEXTINPUT = "ChatTextInput";
    static constexpr int MAX_CHARS = 275;
    // Design pixels the hint is moved down when the bar is made.
    static constexpr double HINT_TEXT_OFFSET = 3;
    static constexpr const char* LOG_TITLE = "ChatScreenCommentBox";

    // The listener must outlive the box.
    ChatScreenCommentBox(std::shared_ptr<PvPStatus> pvpStatus, ISendChatMessageListener* listener);
    ~ChatScreenCommentBox() override;
    ChatScreenCommentBox(const ChatScreenCommentBox&) = delete;
    ChatScreenCommentBox& operator=(const ChatScreenCommentBox&) = delete;

    // Re-evaluates the chat permission, switching the bar when the name changed, and returns the
    // name (one of ChatStates).
    std::string getCurrentState();
    // Switches to the state of class S (made once and kept); with arguments the current state
    // is entered again even when it is of that class.
    template <class S>
    void setCommentBoxState(std::optional<CommentBoxStateArgs> args = std::nullopt) {
        switchTo(typeid(S), [this] { return std::make_shared<S>(*this); }, args);
    }
    // Leaves every state.
    void clearCommentBoxState() { switchTo(std::nullopt, nullptr, std::nullopt); }

    void freezeText();
    void unFreezeText();
    // True while the screen's transition runs: the native input goes (its text kept); false
    // lays it out again by re-entering the current state.
    void setScreenTransitionState(bool transitioning);
    // Re-enters the current state when it types and the box is on the stage.
    void refreshNativeText();
    // Empties the saved text and the input, drops the picture in progress.
    void resetMessage();
    // A tap outside the box (or none: the screen closing the keyboard).
    void onClickOut(Event* event = nullptr);

    // --- For the states
    // Tells the listener the room taken from the top of the bar to the stage's bottom.
    void repositionList();
    // Hands a non-empty text to the screen, then re-evaluates.
    void sendTextMessage(const std::string& text);
    // Hands a picture with a file or bytes to the screen; typing resumes once it is accepted.
    FuturePtr sendImageMessage(const ImageDisplayAttachmentPtr& attachment);
    // The registered native input, made over the hint first when asked.
    std::shared_ptr<INativeText> getNativeText(bool createIfNull = false);
    // Takes the focus away from the input and disposes it, keeping its text.
    void destroyNativeText();
    // The picture-source choice that stands in for the photo panel on iOS 8: the popup of the
    // class "ChangeProfilePicturePopup", titled "SELECT_BTN".
    void photoButtonClickediOS8();
    // The camera and gallery paths: a new picker, then the preview (the gallery's after the
    // full-screen confirmation); a failure or cancel goes through imageErrorOrCancel.
    void takePhotoClicked();
    void pickImageClicked();
    // Drops the picker and the picture; back to the photo panel (on iOS 8: the input again).
    void imageErrorOrCancel();
    static void log(const std::string& message);

    const MovieClipPtr& chatBox() const { return _chatBox; }
    const std::optional<std::string>& chatBoxState() const { return _chatBoxState; }
    CommentBoxState* currentCommentBoxState() const { return _current.get(); }
    const MovieClipPtr& photoPanel() const { return _photoPanel; }
    const std::shared_ptr<PvPStatus>& pvpStatus() const { return _pvpStatus; }
    ISendChatMessageListener* sendMessageListener() const { return _listener; }
    const std::string& textSaved() const { return _textSaved; }
    void setTextSaved(std::string text) { _textSaved = std::move(text); }
    bool singleLine() const { return _singleLine; }
    // The room last told to the listener; none before the first time.
    std::optional<double> lastReportedRoom() const { return _lastRoom; }

    // Geometry of the bar clip as made (design pixels; collapsedY in stage pixels).
    double bgHeight = -1;
    double collapsedY = -1;
    double boxBgHeight = 0;
    double boxYOffset = 0;
    // The picture under way from the camera or gallery.
    ImageDisplayAttachmentPtr attachmentInProgress;
    // The picker of the camera or gallery request in progress; null when none.
    std::shared_ptr<IImagePicker> imagePicker;
    // The panel's four thumbnails, in slot order.
    std::vector<RecentImageThumbViewPtr> imageButtons;

private:
    std::string computeChatState() const;
    void createChatBox();
    void drawPhotoPanel();
    std::shared_ptr<IImagePicker> newPicker() const;
    void switchTo(std::optional<std::type_index> kind, const std::function<std::shared_ptr<CommentBoxState>()>& make,
                  const std::optional<CommentBoxStateArgs>& args);
    void onAddedToStage();
    void onRemovedFromStage();
    void onStageClick(Event& event);

    std::shared_ptr<PvPStatus> _pvpStatus;
    ISendChatMessageListener* _listener;
    MovieClipPtr _chatBox;
    MovieClipPtr _photoPanel;
    std::optional<std::string> _chatBoxState;
    std::shared_ptr<CommentBoxState> _current;
    std::map<std::type_index, std::shared_ptr<CommentBoxState>> _cachedCommentBoxStates;
    std::string _textSaved;
    bool _singleLine = false;
    bool _transitioning = false;
    std::optional<double> _lastRoom;
    ScopedConnection _added;
    ScopedConnection _removed;
    ScopedConnection _stageClick;
    Lifetime _life;
};

}  // namespace qx
