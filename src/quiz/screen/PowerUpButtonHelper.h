#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"

namespace qx {

class ButtonBounceHelper;
class Event;
class Question;

// The behaviour of the power-up button below the answers (clip quiz_PowerUpButton): it forwards
// clicks, labels itself after the question's type, bounces every 3 s while the player owns
// power-ups and dims while the answers move.
class PowerUpButtonHelper {
public:
    using OnClick = std::function<void(Event&)>;

    static constexpr const char* DELETE_ARTISTS = "DELETE_ARTISTS";
    static constexpr const char* DELETE_SONGS = "DELETE_SONGS";
    // The button's opacity while the answers slide.
    static constexpr double DIMMED_ALPHA = 0.1;

    // Listens to the button's clicks; the button takes touches as a whole.
    PowerUpButtonHelper(const std::shared_ptr<MovieClip>& button, OnClick onClick);
    PowerUpButtonHelper(const PowerUpButtonHelper&) = delete;
    PowerUpButtonHelper& operator=(const PowerUpButtonHelper&) = delete;
    ~PowerUpButtonHelper();

    // Labels the button for the question's type and makes it clickable.
    void setupPowerUpButtonForQuestion(const Question& question);
    // Full opacity; a new label only when the type changed; the bounce (re)starts while the
    // signed-in player has power-ups.
    void setQuestionType(const std::string& type);
    // Stops the bounce and dims the button.
    void prepareForSlideAnimation();
    // Stops every animation of the button and the bounce.
    void stopBounce();
    // Ends the helper and takes the button off its parent.
    void cleanUp();

    const std::shared_ptr<MovieClip>& button() const { return _button; }
    // The type of the last label written; none before the first.
    const std::optional<std::string>& questionType() const { return _questionType; }
    const ButtonBounceHelper* bounceHelper() const { return _bounce.get(); }

private:
    void onClick(Event& event);

    std::shared_ptr<MovieClip> _button;
    OnClick _onClick;
    std::optional<std::string> _questionType;
    std::unique_ptr<ButtonBounceHelper> _bounce;
    ScopedConnection _click;
};

}  // namespace qx
