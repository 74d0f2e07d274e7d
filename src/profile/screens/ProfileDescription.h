#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Lifetime.h"
#include "platform/display/Sprite.h"

namespace qx {

class Bitmap;
class TextField;

// The profile's description under the picture: collapsed to three lines under a fade, expanded
// or collapsed again by a tap anywhere on it. The text field stays in its panel; the block, added
// beside it, holds the fade (while collapsed) and, on iOS, the picture of the text.
//
// visible(), x() and y() read the description, not the block's display state: visible() says
// whether there is a description, x() and y() are the text field's; setY() moves both.
class ProfileDescription : public Sprite {
public:
    // The most lines shown while collapsed.
    static constexpr int COLLAPSED_LINES = 3;
    // Where the fade stands inside the block while the text is collapsed.
    static constexpr double GRADIENT_Y = 20;

    // textfield: the panel's description field (set to autosize from the left); gradient: the
    // fade clip, hidden and taken out of its parent; onUpdate: run after every expand or collapse.
    ProfileDescription(std::shared_ptr<TextField> textfield, DisplayObjectPtr gradient, std::function<void()> onUpdate);
    ~ProfileDescription() override;
    ProfileDescription(const ProfileDescription&) = delete;
    ProfileDescription& operator=(const ProfileDescription&) = delete;

    // Shows the message (plain text), collapsed when it takes more than three lines; an empty
    // message shows nothing.
    void render(const std::string& message);

    // Whether a non-empty description is shown.
    bool visible() const { return _visible; }
    // The text field's position.
    double x() const;
    double y() const;
    // Moves the text field and the block.
    void setY(double v);

    // Whether the shown text is the cut one (with the fade).
    bool isCollapsed() const { return _collapsed; }
    // Whether the message is longer than the collapsed text (taps toggle it).
    bool isCut() const { return _cut; }
    // The whole message of the last render.
    const std::string& fullMessage() const { return _fullMessage; }
    // The picture of the text (iOS); null elsewhere.
    const std::shared_ptr<Bitmap>& bitmap() const { return _bitmap; }

    // The text before the fourth line of the field as laid out now; the whole text when it has
    // three lines or fewer.
    static std::string cutBeforeFourthLine(const TextField& field);

    bool setTweenProperty(std::string_view name, double value) override;

private:
    void onTap();
    void expand();
    void collapse();
    // Sets the text and draws it; on iOS as a picture.
    void draw(const std::string& text);
    void drawAsPicture();
    void showGradient();
    void hideGradient();

    std::shared_ptr<TextField> _textfield;
    bool _visible = false;
    std::shared_ptr<Bitmap> _bitmap;
    DisplayObjectPtr _gradientMask;
    std::string _fullMessage;
    std::function<void()> _onUpdate;
    bool _cut = false;
    bool _collapsed = false;
    Lifetime _life;
};

}  // namespace qx
