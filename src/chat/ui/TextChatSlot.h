#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "chat/ui/ChatSlot.h"

namespace qx {

class Bitmap;
class MockupBitmapStageTextfield;

// A bubble holding a text message: smiley tags replaced by their codes, the links collected
// and underlined, the text set as plain text. On iOS a text with emoji is drawn by the native
// input into a bitmap instead (on each activation, dropped on deactivation); when that drawing
// yields nothing the bubble falls back to the plain field.
class TextChatSlot : public ChatSlot {
public:
    static constexpr double MIN_TEXT_HEIGHT = 40;
    static constexpr double MAX_TEXT_WIDTH = 440;
    static constexpr double MAX_TEXT_HEIGHT = 550;
    static constexpr int TEXT_SIZE = 28;
    // A longer address in a text is shown but not taken as a link.
    static constexpr std::size_t MAX_LINK_LENGTH = 2048;

    TextChatSlot(bool isUser, VonoMessagePtr message, std::string name, std::string opponentName, bool isVip,
                 std::string facebookId = {}, std::string userId = {}, std::string opponentId = {});
    ~TextChatSlot() override;

    const std::vector<std::string>& clickableUrls() const { return _clickableUrls; }
    // The text shown (after the smiley tags).
    const std::string& displayedText() const { return _text; }
    // The plain field; null while the bitmap field stands in.
    const std::shared_ptr<TextField>& messageTextfield() const { return _plainField; }
    const std::shared_ptr<MockupBitmapStageTextfield>& bitmapTextfield() const { return _bitmapField; }
    const std::shared_ptr<Bitmap>& bitmapText() const { return _bitmapText; }
    bool isDrawnFromBitmap() const { return _drawnFromBitmap; }

    // The links of a text: each match of the link rule, cleaned of punctuation at its ends, found
    // in one pass over the text.
    static std::vector<std::string> findLinks(const std::string& text);

    void setup() override;
    void teardown() override;
    void destroy() override;

protected:
    void setupContent() override;
    Rectangle fillBubble(Sprite& bubble, double startY) override;

private:
    void makePlainField();

    std::string _text;
    std::vector<std::string> _clickableUrls;
    std::shared_ptr<TextField> _plainField;
    std::shared_ptr<MockupBitmapStageTextfield> _bitmapField;
    std::shared_ptr<Bitmap> _bitmapText;
    bool _drawnFromBitmap = false;
};

}  // namespace qx
