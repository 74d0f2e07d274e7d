/*
 * Looks up the bar's named parts, lays the bar out at its collapsed size and covers the input with
 * a disabled bar on request. A missing clip or part turns the step into a no-op. Listeners bound
 * to _entry end in exit, so an override of exit has to call this one.
 */
#include "chat/ui/commentBox/CommentBoxState.h"

#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"

namespace qx {

IKeyboardManager* CommentBoxState::keyboard() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->keyboardManager().get() : nullptr;
}

CommentBoxState::CommentBoxState(ChatScreenCommentBox& box) : _box(box) {}

CommentBoxState::~CommentBoxState() = default;

MovieClipPtr CommentBoxState::chatBox() const { return _box.chatBox(); }

DisplayObjectPtr CommentBoxState::part(const char* name) const {
    const MovieClipPtr bar = chatBox();
    return bar ? bar->getChildByName(name) : nullptr;
}

std::shared_ptr<TextField> CommentBoxState::hint() const { return std::dynamic_pointer_cast<TextField>(part("text")); }

void CommentBoxState::showPart(const char* name, bool visible) const {
    if (DisplayObjectPtr p = part(name)) p->setVisible(visible);
}

void CommentBoxState::positionInputBar() {
    const MovieClipPtr bar = chatBox();
    if (!bar) return;
    if (DisplayObjectPtr bg = part("background")) bg->setHeight(_box.bgHeight);
    if (DisplayObjectPtr box = part("box")) box->setHeight(_box.boxBgHeight);
    // The bar hangs upwards from the box's origin: a background 60 high puts it at -60. The height
    // must therefore be set before it is read here.
    if (DisplayObjectPtr bg = part("background")) bar->setY(-bg->height());
    _box.setY(_box.collapsedY);
}

void CommentBoxState::enter(CommentBoxState*, const CommentBoxStateArgs&) {}

void CommentBoxState::exit(CommentBoxState*) { _entry.end(); }

bool CommentBoxState::isCurrent() const { return _box.currentCommentBoxState() == this; }

void CommentBoxState::addDisabledChat() {
    // A repeated call replaces the disabled bar instead of stacking a second one.
    removeDisabledChat();
    const MovieClipPtr bar = chatBox();
    if (!bar) return;
    _disabledBar = ClipLibrary::instance().create("ChatDisabledBottomBar");
    if (!_disabledBar) return;
    _disabledBar->gotoAndStop(1);
    // Done after the clip exists, so a failed create leaves the input parts as they were.
    for (const char* name : {"photoButton", "textButton", "box", "text"}) showPart(name, false);
    if (DisplayObjectPtr box = part("box")) {
        _disabledBar->setX(box->x());
        _disabledBar->setY(box->y());
    }
    bar->addChild(_disabledBar);
}

void CommentBoxState::removeDisabledChat() {
    if (!_disabledBar) return;
    // The parent comes from the bar itself, because the box may hold another clip by now.
    if (DisplayObjectContainer* parent = _disabledBar->parent()) parent->removeChild(_disabledBar.get());
    _disabledBar.reset();
}

}  // namespace qx
