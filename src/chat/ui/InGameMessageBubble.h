#pragma once

#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "results/IInGameMessageBubble.h"

namespace qx {

class Bitmap;
class TextField;

// The opponent's message in a speech bubble that hangs above its origin, with a reply button at
// its right end. It starts expanded (580 wide); collapse shrinks it, expand widens it again and
// collapses it TIME_BEFORE_COLLAPSING + the animation later. Touches stop at the bubble itself.
class InGameMessageBubble : public Sprite, public IInGameMessageBubble {
public:
    static constexpr const char* LINKAGE_NAME = "chat_InGameMessageBubble";
    static constexpr double TIME_BEFORE_COLLAPSING = 4;
    static constexpr double ANIMATION_DURATION = 0.2;
    static constexpr int MAX_CHARS = 60;

    // The message is player text: it is set as plain text.
    explicit InGameMessageBubble(const std::string& message);
    ~InGameMessageBubble() override;
    InGameMessageBubble(const InGameMessageBubble&) = delete;
    InGameMessageBubble& operator=(const InGameMessageBubble&) = delete;

    void collapse() override;
    void expand() override;
    bool isExpanded() const override { return _isExpanded; }

    // The message as shown (possibly cut).
    const std::string& message() const { return _message; }
    double expandedBackgroundHeight() const { return _expandedBackgroundHeight; }
    const MovieClipPtr& view() const { return _view; }
    // The message drawn as a picture (emoji on iOS); null when it is written as text.
    const std::shared_ptr<Bitmap>& bitmap() const { return _bitmap; }

private:
    void onAddedToStage();
    // Draws the message through a native text field; leaves _bitmap null when nothing was drawn.
    void drawAsPicture(const std::string& message);
    void moveTo(double y, double width, double height, double backgroundY, double backgroundWidth,
                double backgroundHeight, double messageY);

    MovieClipPtr _view;
    std::shared_ptr<TextField> _field;
    std::shared_ptr<Bitmap> _bitmap;
    std::string _message;
    bool _isExpanded = true;
    int _expansions = 0;
    double _expandedBackgroundHeight = 80;
    double _expandedBackgroundY = -92;
    double _expandedMessageY = -72.5;
    Connection _addedListener;
    Lifetime _life;
};

}  // namespace qx
