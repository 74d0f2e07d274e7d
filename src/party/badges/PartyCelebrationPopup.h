#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "party/logic/PartyLeague.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/popups/MobilePartyPopup.h"

namespace qx {

// The base of the league and level popups: a popup clip over a fireworks background, its
// "topGraphic" stopped at "levelUp", scaled, centred and brought up from below the stage;
// the league frames, colours and titles; the screenshot share; the dismissal without the
// slide-out.
class PartyCelebrationPopup : public MobilePartyPopup {
public:
    static constexpr const char* FIREWORKS_LINKAGE = "PartyFireworksBackground";
    // The colour of reward texts.
    static constexpr const char* REWARD_COLOR = "#FC6420";

    ~PartyCelebrationPopup() override;

    // The league of an id ("SILVER_LEAGUE"); none for any other text.
    static const PartyLeague* leagueOf(const std::string& id);
    // The league's colour ("#C0BEC2" for silver); "" for none.
    static std::string leagueColor(const PartyLeague* league);
    // The popup clip's frame label of the league ("silver league").
    static std::string leagueFrame(const PartyLeague& league);
    // The league's display name: the translation of its id.
    static std::string leagueName(const PartyLeague& league);

    const MovieClipPtr& clip() const { return _clip; }
    const MovieClipPtr& fireworks() const { return _fireworksBackground; }

protected:
    PartyCelebrationPopup(const char* linkageName, bool playTopGraphicAfterSlideIn);

    void addedToStage() override;
    // A title key with leagueName, colorStart and colorEnd, as fitted HTML, not centred.
    void setLeagueTitle(const char* fieldName, const std::string& key, const PartyLeague& league);
    void setKey(const char* path, const std::string& key, const Value& values = {});
    // The key's text as HTML, fitted and centred.
    void setHtmlKey(const char* path, const std::string& key, const Value& values);
    static std::string text(const std::string& key, const Value& values = {});
    static void play(const char* sound);
    // Sets up the share button; on the web build hides it and centres "button".
    void setupShareButton();
    // Shares the league's screenshot, tagged with the player's Facebook id when there is one.
    void shareLeague(const PartyLeague& league);
    // The click sound, no more touches, and the popup removed at once.
    void dismissNow();

    MovieClipPtr _clip;
    MovieClipPtr _fireworksBackground;
    bool _canShare = false;
    Lifetime _alive;

private:
    bool _playTopGraphic;
    Connection _screenshot;
};

}  // namespace qx
