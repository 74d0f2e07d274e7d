#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "party/badges/PartyBadge.h"
#include "platform/Lifetime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace qx {

class IPartyBadgeView;
class MasteryItem;
class MasteryStarsHelper;
class TextField;

// One player's panel in the top bar of the quiz screen and of the result screens (clip
// quiz_UserPanel): the picture (with the VIP frame, or the bot's), the name ("ME" on the player's
// own panel), the online light, the playlist-mastery stars, the party badge and one score text
// that shows in turn the location, the round score, a "next up" text or the weekly score; and the
// changes the screens ask of it (VIP guest, level-up, weekly result, winner ring, loser's fade,
// the weekly reset and the result layout of the picture). It keeps only the data passed to it.
class QuizProfilePanel : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "quiz_UserPanel";
    static constexpr int MAX_ALLOWED_CHARACTERS = 14;
    static constexpr const char* PRACTICE_MODE = "practice";
    static constexpr const char* FINAL_RESULT_MODE = "finalResult";
    static constexpr const char* ME = "ME";
    static constexpr const char* VIP_GUEST = "VIP_GUEST";
    static constexpr const char* WON_LABEL = "WON_LABEL";
    static constexpr const char* LOCATION_FONT = "Museo Sans Rounded 500";
    static constexpr int LOCATION_FONT_SIZE = 24;
    // Places in panel units, normal and low-screen layouts. The score's line starts below the
    // name's in both (the low layout raises the name by 55).
    static constexpr double SCORE_Y = 215;
    static constexpr double SCORE_Y_LOW = 160;
    static constexpr double STARS_Y = 259;
    static constexpr double STARS_Y_LOW = 200;
    static constexpr double STARS_ABOVE_SCORE_Y = 290;
    static constexpr double STARS_ABOVE_SCORE_Y_LOW = 225;

    // The panel on its first frame, or on "practice" in practice games.
    explicit QuizProfilePanel(bool isPracticeMode = false);
    ~QuizProfilePanel() override;

    // A name longer than 14 UTF-16 units becomes its first 14 and "..." (a character that
    // would be split stays out).
    static std::string truncateName(std::string_view name);

    // --- Set-up

    void initForUser(bool isVip, bool isOnline, bool isFishy, const PartyBadgePtr& partyBadge = nullptr);
    void initForOpponent(const std::string& username, const std::string& opponentId,
                         const std::string& opponentFacebookId, bool isVip, bool isOnline, bool isFishy,
                         const PartyBadgePtr& partyBadge = nullptr);
    // The practice bot: online, not suspicious, not VIP, no badge, no stars.
    void initForBot(const std::string& botName);
    // The layout of short phone screens; before set-up.
    void setupForLowScreen();
    // The round's data: a changed badge, the picture while none is placed, the light, the name.
    void update(const std::string& username, bool isOnline, bool isFishy, bool isVip,
                const std::optional<std::string>& opponentId = std::nullopt,
                const std::optional<std::string>& opponentFacebookId = std::nullopt,
                const std::optional<std::string>& pvpId = std::nullopt, bool isBot = false,
                const PartyBadgePtr& pBadge = nullptr);
    void updateOnlineStatus(bool isOnline, bool isFishy);
    // The placed picture takes the VIP frame; a guest's label reads "VIP_GUEST".
    void updateToVip(bool isGuest = false);
    // Fills the stars from the player's mastery and keeps their helper.
    std::shared_ptr<MasteryStarsHelper> setupStars(const MasteryItem& item, int align, int config);

    // --- Score text

    void setupForLocation(const std::string& location);
    void setupForScore(const std::string& score);
    void fadeScoreIn();
    void showWeeklyScore(int weeklyScore);
    // Places the score text at a stage y.
    void setScoreY(double y);

    // --- Changes the screens play

    // A transparent snapshot stands in for the picture, so that the panel can be dimmed.
    void preparePictureForAlpha();
    void updateForLevelUp(const MasteryItem& newMasteryItem);
    void updateOnceLevelUpDone();
    void setupForWeeklyResult(int weeklyScore);
    void playWinAnimation();
    void playLoseAnimation();
    void resetWeeklyScore();
    void animateProfilePictures(bool isUser, std::function<void(bool)> callback, bool isPreviousQuiz);
    void skipProfilePicturesAnimation(bool isUser);
    void setupForFasterFlow();
    void setupWeeklyScoreForFasterFlow(bool isUser);

    // --- State

    bool isSetupForLowScreen() const { return _isLowScreen; }
    bool landscapeAdjusted() const { return _landscapeAdjusted; }
    const std::shared_ptr<MovieClip>& pictureClip() const { return _pictureClip; }
    // As given at set-up; a VIP guest is not VIP.
    bool isVip() const { return _isVip; }
    bool isUser() const { return _isUser; }
    bool picturePlaced() const { return _picturePlaced; }
    const PartyBadgePtr& partyBadge() const { return _partyBadge; }
    const std::shared_ptr<MasteryStarsHelper>& starsHelper() const { return _starsHelper; }
    void setStarsHelper(std::shared_ptr<MasteryStarsHelper> helper) { _starsHelper = std::move(helper); }
    // The snapshot of the picture, once made.
    const std::shared_ptr<Bitmap>& pictureSnapshot() const { return _pictureSnapshot; }
    // The snapshot of the old weekly score while it fades.
    const std::shared_ptr<Bitmap>& scoreSnapshot() const { return _scoreSnapshot; }

    // --- Children of the art

    const std::shared_ptr<MovieClip>& view() const { return _view; }
    std::shared_ptr<DisplayObject> picturePlaceholder() const;
    std::shared_ptr<TextField> username() const;
    std::shared_ptr<TextField> score() const;
    // None once removed (the bot's panel).
    std::shared_ptr<MovieClip> stars() const;
    std::shared_ptr<MovieClip> onlineStatus() const;
    std::shared_ptr<DisplayObjectContainer> ribbonBadge() const;
    std::shared_ptr<MovieClip> userRing() const;
    std::shared_ptr<MovieClip> friendRing() const;
    std::shared_ptr<MovieClip> userLine() const;
    std::shared_ptr<MovieClip> friendLine() const;
    std::shared_ptr<TextField> wonTextfield() const;

private:
    void setupCommon(bool isOnline, bool isFishy);
    void placePicture(const std::shared_ptr<MovieClip>& clip);
    void placeBotPicture();
    void showBadge(const PartyBadgePtr& badge);
    void writeName(const std::string& name);
    static void writeCut(const std::shared_ptr<TextField>& field, const std::string& text);
    void removeStars();
    void resetWeeklyElements();
    std::shared_ptr<MovieClip> winnerRing() const;
    std::shared_ptr<MovieClip> weeklyLine() const;
    void movePicture(bool isUser, bool animated, std::function<void(bool)> callback, bool isPreviousQuiz);
    std::string translate(const std::string& key) const;

    std::shared_ptr<MovieClip> _view;
    bool _isPracticeMode = false;
    bool _isUser = false;
    bool _isVip = false;
    bool _isBot = false;
    PartyBadgePtr _partyBadge;
    std::unique_ptr<IPartyBadgeView> _badgeView;
    std::shared_ptr<MovieClip> _pictureClip;
    bool _picturePlaced = false;
    bool _isLowScreen = false;
    // The result's faster flow: its header shows the stars, which the score's reveal leaves hidden.
    bool _fasterFlow = false;
    bool _landscapeAdjusted = false;
    std::shared_ptr<Bitmap> _pictureSnapshot;
    std::shared_ptr<Bitmap> _scoreSnapshot;
    std::shared_ptr<MasteryStarsHelper> _starsHelper;
    // The rings, which move into the picture when played.
    std::shared_ptr<MovieClip> _userRing;
    std::shared_ptr<MovieClip> _friendRing;
    double _starsYBeforeLevelUp = 0;
    // The art's places of the weekly line and won label.
    double _userLineY = 0;
    double _friendLineY = 0;
    double _wonY = 0;
    Lifetime _lifetime;
};

}  // namespace qx
