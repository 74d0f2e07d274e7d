#pragma once

#include <memory>

#include "chat/ImageDisplayAttachment.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"

namespace qx {

class ChatScreenCommentBox;
class IKeyboardManager;
class RecentImageThumbView;
class TextField;

// What a switch of the comment box hands the entered state: a picture and, for a recent photo,
// the thumbnail that shows it; for typing, whether the soft keyboard's own notice started it.
struct CommentBoxStateArgs {
    ImageDisplayAttachmentPtr attachment;
    std::shared_ptr<RecentImageThumbView> thumbnail;
    bool keyboardNoticed = false;
};

// One situation of the comment box: lays the bar out, shows and hides its parts and handles
// the input of that situation. Made once per box and class, reused on every entry; it always
// works on the bar clip the box holds now. What enter takes, exit gives back.
class CommentBoxState {
public:
    explicit CommentBoxState(ChatScreenCommentBox& box);
    virtual ~CommentBoxState();
    // The platform's soft keyboard; null while none is installed.
    static IKeyboardManager* keyboard();
    CommentBoxState(const CommentBoxState&) = delete;
    CommentBoxState& operator=(const CommentBoxState&) = delete;

    // Lays the bar out; the base puts it at its drawn height on the stage's bottom edge.
    virtual void positionInputBar();
    // Whether the state types into the native input.
    virtual bool needsNativeText() const { return false; }
    virtual void enter(CommentBoxState* previous, const CommentBoxStateArgs& args);
    // A tap outside the box.
    virtual void clickOut() {}
    virtual void exit(CommentBoxState* next);

    // Whether the box's current state is this one.
    bool isCurrent() const;
    // Shows the disabled bar over the input box (a new one each time).
    void addDisabledChat();
    void removeDisabledChat();
    const MovieClipPtr& disabledBar() const { return _disabledBar; }

protected:
    MovieClipPtr chatBox() const;
    DisplayObjectPtr part(const char* name) const;
    std::shared_ptr<TextField> hint() const;
    void showPart(const char* name, bool visible) const;

    ChatScreenCommentBox& _box;
    MovieClipPtr _disabledBar;
    // The listeners of the current entry.
    Lifetime _entry;
};

}  // namespace qx
