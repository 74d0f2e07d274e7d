#pragma once

#include <memory>
#include <string>

#include "app/loading/FileLoader.h"
#include "chat/ui/commentBox/KeyboardDownState.h"
#include "core/native/ScreenRect.h"
#include "platform/display/GifDecoder.h"

namespace qx {

// The typing state of the comment box: the bar rides on the open keyboard (on Android once one
// is measured or announces itself; until then it stays down) and grows with the lines typed; the return key (or a pasted line break) sends the text; a text that begins with
// a web address is fetched 250 ms after the last change and, when it is a picture, offered for
// sending instead. A tap outside the box closes the keyboard.
class KeyboardUpState : public KeyboardDownState {
public:
    static constexpr TimeMs KEYBOARD_MEASURE_DELAY_MS = 1000;
    static constexpr TimeMs URL_CHECK_DELAY_MS = 250;
    static constexpr std::int64_t MAX_IMAGE_BYTES = 5000000;
    // What a pasted GIF may decode to.
    static constexpr int MAX_GIF_SIDE = 4096;
    static constexpr int MAX_GIF_FRAMES = 500;
    static constexpr std::int64_t MAX_GIF_DECODED_BYTES = 128LL * 1024 * 1024;
    static constexpr double IOS_KEYBOARD_OFFSET = 60;

    explicit KeyboardUpState(ChatScreenCommentBox& box);
    ~KeyboardUpState() override;

    void enter(CommentBoxState* previous, const CommentBoxStateArgs& args) override;
    void exit(CommentBoxState* next) override;
    void positionInputBar() override;
    void clickOut() override;
    void setUpText() override;

    void onTextChanged();
    void readyToSendMessage();
    // Measures the keyboard now and remembers it.
    void saveKeyboardRectToMemory();

    // Whether text begins with a web address (http or https, a host, an optional path).
    static bool beginsWithWebAddress(const std::string& text);
    // The address taken last for a check; empty before one.
    const std::string& urlToTry() const { return _urlToTry; }
    const FileLoaderPtr& loader() const { return _loader; }

protected:
    bool typing() const override { return true; }

private:
    void readyToType();
    void onEnterPressed();
    void placeOnKeyboard(const ScreenRect& rect, bool freezeFirst, bool unfreezeAfter);
    void updateInputBoxPosition();
    void measureKeyboard();
    void checkPastedUrl();
    void dropLoader();
    void onImageLoaded(const FileLoaderPtr& loader, const Value& result);
    void offer(const ImageDisplayAttachmentPtr& attachment);

    std::string _urlToTry;
    FileLoaderPtr _loader;
    Lifetime _loaderObserver;
    GifDecoder _gifDecoder;
    ImageDisplayAttachmentPtr _imageMessage;
    Timer _keyboardTimer;
    Timer _urlTimer;
    Lifetime _signals;
    Lifetime _frames;
    // A soft keyboard announced itself since typing started.
    bool _keyboardNoticed = false;
};

}  // namespace qx
