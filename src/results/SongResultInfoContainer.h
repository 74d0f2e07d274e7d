#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

namespace qx {

class BasePlayMusicButton;
class Question;
class Song;
class TextField;

// One row of the result screen, for the right song of one question (clip
// quizResult_SongResultInfoItem, origin at its left edge and vertical centre): the cover, title
// and artist, each player's answer time with the mark of a right answer, the like hearts (with
// a burst, a tint, a pulse and a ding when both players like the song), the on-tour mark and
// the play indicator. The creator sets yScale and hasOpponentPlayed, then the question; the
// result screen feeds it like and concert data. Its tweens, timelines and delayed calls end
// with dispose.
class SongResultInfoContainer : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "quizResult_SongResultInfoItem";
    static constexpr std::size_t MAX_TITLE_LENGTH = 20;
    static constexpr int COVER_SIZE = 150;
    static constexpr std::uint32_t WRONG_ANSWER_COLOR = 0xED1C4A;
    static constexpr const char* ON_TOUR_BTN = "ON_TOUR_BTN";
    static constexpr const char* LIKE_SOUND = "SoundResultLikeSameSong";
    // The hearts: opened, and at the peak of the burst.
    static constexpr double HEART_WIDTH = 15;
    static constexpr double HEART_HEIGHT = 25;
    static constexpr double HEART_Y = 40;
    static constexpr double BURST_WIDTH = 25;
    static constexpr double BURST_HEIGHT = 44;
    // Seconds: the opening and the burst; the wait before the tint.
    static constexpr double HEART_OPEN_DURATION = 0.5;
    static constexpr double BURST_DURATION = 1.5;
    static constexpr double TINT_DELAY = 1.5;
    static constexpr double TINT_DURATION = 1;
    static constexpr double TINT_GREEN_OFFSET = -15;
    static constexpr double TINT_BLUE_OFFSET = -14;

    SongResultInfoContainer();
    ~SongResultInfoContainer() override;

    // An answer time in milliseconds as the rows show it (UIUtils::formatAnswerTime): "2.3s".
    static std::string formatAnswerTime(int milliseconds);

    // The vertical squash the creator gave the row; 0 or not a number for none.
    double yScale = 0;
    // Whether the opponent has played the round; set before the question.
    void setHasOpponentPlayed(bool value) { _hasOpponentPlayed = value; }
    // Fills the row from the question.
    void setModel(const std::shared_ptr<Question>& question);
    // The question's right song.
    const std::shared_ptr<Song>& answerSong() const { return _answerSong; }
    // Shows or hides the on-tour mark.
    void setIsOnTour(bool value);
    void setIsLikedByUser(bool value);
    void setIsLikedByOpponent(bool value);
    void setIsLikedByBothUser(bool value);
    // From now on the like ding does not play.
    void cancelLikeDingSong() { _canPlayLikeDing = false; }
    // Shows the play indicator at its play mark.
    void displayPlayIndicator();
    // Moves the play indicator to its playing mark (its visibility unchanged).
    void displayPlayingIndicator();
    // Withdraws the row from its cover download and ends its animations; a second call does
    // nothing.
    void dispose();

    // --- State

    bool hasOpponentPlayed() const { return _hasOpponentPlayed; }
    bool isUserRight() const { return _isUserRight; }
    bool isOpponentRight() const { return _isOpponentRight; }
    bool canPlayLikeDing() const { return _canPlayLikeDing; }
    bool isDisposed() const { return _disposed; }
    // The cover's address; empty without one.
    const std::string& coverUrl() const { return _coverUrl; }
    // Whether the like marks pulse.
    bool isPulsing() const { return _pulse.isActive(); }

    // --- Children of the art

    const MovieClipPtr& view() const { return _view; }
    std::shared_ptr<DisplayObject> child(std::string_view name) const;
    std::shared_ptr<TextField> field(std::string_view name) const;
    const std::shared_ptr<BasePlayMusicButton>& playMusicButton() const { return _playButton; }

private:
    enum class Side { User, Opponent };

    void fillSide(Side side, const std::shared_ptr<Question>& question);
    void writeTitle(std::string_view name, const std::string& text, int maxLength);
    void correctProportions();
    std::shared_ptr<DisplayObject> heart(Side side, bool left) const;
    std::shared_ptr<DisplayObject> likeMark(Side side) const;
    std::shared_ptr<DisplayObject> timeField(Side side) const;
    std::shared_ptr<DisplayObject> mark(Side side) const;
    bool timeComesBack(Side side) const;
    bool markComesBack(Side side) const;
    void hideHearts(Side side);
    void openHearts(Side side);
    void burstHearts(Side side);
    void tintBackground();
    void tintBackgroundBack();
    void startPulse();
    void stopPulse();

    MovieClipPtr _view;
    std::shared_ptr<BasePlayMusicButton> _playButton;
    std::shared_ptr<Song> _answerSong;
    bool _hasOpponentPlayed = false;
    bool _isUserRight = false;
    bool _isOpponentRight = false;
    bool _canPlayLikeDing = true;
    bool _disposed = false;
    std::string _coverUrl;
    // The row as a party waiting for its cover download.
    std::shared_ptr<const char> _coverObserver = std::make_shared<const char>(0);
    Timeline _pulse;
    Tween _pendingTint;
    Lifetime _lifetime;
};

}  // namespace qx
