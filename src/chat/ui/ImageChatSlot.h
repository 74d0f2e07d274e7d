#pragma once

#include <memory>
#include <string>

#include "chat/services/VonoImageMessage.h"
#include "chat/ui/ChatSlot.h"
#include "core/async/FutureTimer.h"

namespace qx {

class Bitmap;
class MovieClip;

// A bubble showing a picture message as a thumbnail with rounded corners: pictures up to 300 on
// their longest side keep their size (after a first cap of 512), larger ones are shown 300 on
// it. While active it loads the picture through the image cache (http and https addresses only),
// with a wheel after 250 ms; deactivated it drops it. A picture being sent shows the player's own
// picture from the start and keeps it.
class ImageChatSlot : public ChatSlot {
public:
    static constexpr double MAX_SIZE = 512;
    static constexpr double THUMB_SIZE = 300;
    static constexpr double WHEEL_DELAY_MS = 250;
    static constexpr const char* PLAY_BUTTON_LINKAGE = "chat_ChatPlayButton";
    static constexpr const char* LOAD_FAILED = "ImageChatSlot failed to load bitmap";

    ImageChatSlot(bool isUser, VonoMessagePtr message, std::string name, std::string opponentName, bool isVip,
                  std::string facebookId = {}, std::string userId = {}, std::string opponentId = {});
    ~ImageChatSlot() override;

    const VonoImageMessagePtr& imageMessage() const { return _imageMessage; }
    const std::shared_ptr<Bitmap>& bitmap() const { return _bitmap; }
    // The shown box.
    double shownWidth() const { return _width * _displayScale; }
    double shownHeight() const { return _height * _displayScale; }
    bool isPendingUpload() const;
    const std::shared_ptr<MovieClip>& loadingWheel() const { return _loadingWheel; }
    const std::shared_ptr<MovieClip>& playButton() const { return _playButton; }

    // Shows a picture; ignored unless forced or active.
    void onBitmapLoaded(const std::shared_ptr<Bitmap>& bitmap, bool force = false);
    void setup() override;
    void teardown() override;
    void destroy() override;

protected:
    void setupContent() override;
    Rectangle fillBubble(Sprite& bubble, double startY) override;

private:
    void addPlayButton();
    void removePicture();
    void removeWheel();

    VonoImageMessagePtr _imageMessage;
    double _width = 0;
    double _height = 0;
    double _displayScale = 1;
    std::shared_ptr<Bitmap> _bitmap;
    std::shared_ptr<Bitmap> _origBitmap;
    std::shared_ptr<MovieClip> _loadingWheel;
    std::shared_ptr<MovieClip> _playButton;
    std::shared_ptr<Shape> _pictureMask;
    FutureTimerPtr _wheelTimer;
    int _load = 0;
};

}  // namespace qx
