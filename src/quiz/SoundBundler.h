/*
 * Declares the names by which the game asks for sound effects and the lookup from such a name to a
 * file. Callers pass one of the constants to SoundManager::play, which off Android resolves it
 * through localUrl. The text of each constant equals its identifier, while the file stem lives
 * only in the table behind all(), so files can be renamed without touching callers.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qx {

// The catalogue of the sound effects: each effect is a name that stands for one MP3 built into
// the app, also found at its local path in the package, "assets/sounds/" + file stem + ".mp3".
class SoundBundler {
public:
    // One row of the catalogue. Both pointers refer to string constants and are not owned; neither
    // may be null, because localUrl compares the name and appends the stem unchecked.
    struct Effect {
        const char* name;
        // File name without folder or ".mp3"; localUrl adds both.
        const char* stem;
    };

    // The class has only static members, so no object of it can be made.
    SoundBundler() = delete;

    // The effects, by name.
    static constexpr const char* SoundButtonClick = "SoundButtonClick";
    static constexpr const char* Swipe = "Swipe";
    static constexpr const char* SoundCamera = "SoundCamera";
    static constexpr const char* SoundPurchase = "SoundPurchase";
    static constexpr const char* SoundCoinsTicketsPurchase = "SoundCoinsTicketsPurchase";
    // The stem ends in "_v1" but the name does not: file versions stay out of the names that
    // callers use.
    static constexpr const char* QX2_GetCoins1 = "QX2_GetCoins1";
    static constexpr const char* QX2_GetCoins2 = "QX2_GetCoins2";
    static constexpr const char* VIPNote = "VIPNote";
    static constexpr const char* QX2_SendingChallenge1 = "QX2_SendingChallenge1";
    static constexpr const char* QX2_SendingChallenge2 = "QX2_SendingChallenge2";
    static constexpr const char* QX2_Countdown = "QX2_Countdown";
    // The twelve effects from here through SoundMasteringPlaylist are all in SoundManager's cache
    // list, so their audio stays held after the first use.
    static constexpr const char* SoundGood = "SoundGood";
    static constexpr const char* SoundGreat = "SoundGreat";
    static constexpr const char* SoundAwesome = "SoundAwesome";
    static constexpr const char* SoundFantastic = "SoundFantastic";
    static constexpr const char* SoundLegendary = "SoundLegendary";
    static constexpr const char* SoundWrongAnswer = "SoundWrongAnswer";
    static constexpr const char* SoundStar = "SoundStar";
    static constexpr const char* GameplayStreakNotes = "GameplayStreakNotes";
    // The file is named after one particular boost, QX2_Remove2Answers_v3, although the effect's
    // name is general.
    static constexpr const char* QX2_BoostUse = "QX2_BoostUse";
    static constexpr const char* SoundHighScore = "SoundHighScore";
    static constexpr const char* SoundUnlockNewSongs = "SoundUnlockNewSongs";
    // Easily confused with SoundMasteryPlaylist below, which is another effect with its own file
    // and is not in the cache list.
    static constexpr const char* SoundMasteringPlaylist = "SoundMasteringPlaylist";
    // The stems of the three outcomes are worded differently: QX2_YouWon_v1, QX2_YouTied_v1 and
    // QX2_YouLost_v1.
    static constexpr const char* QX2_SoundWin = "QX2_SoundWin";
    static constexpr const char* QX2_SoundTied = "QX2_SoundTied";
    static constexpr const char* QX2_SoundLost = "QX2_SoundLost";
    static constexpr const char* SoundResultLikeSameSong = "SoundResultLikeSameSong";
    static constexpr const char* SoundPieChart = "SoundPieChart";
    static constexpr const char* SoundWeeklyPowerUpReward = "SoundWeeklyPowerUpReward";
    static constexpr const char* SoundWeeklyScoreReset = "SoundWeeklyScoreReset";
    // Here QX2 is a suffix, while in the stem, QX2_Achievement, it is a prefix.
    static constexpr const char* SoundAchievement_QX2 = "SoundAchievement_QX2";
    static constexpr const char* QX2_LevelUp = "QX2_LevelUp";
    static constexpr const char* SoundMasteryPlaylist = "SoundMasteryPlaylist";
    static constexpr const char* SoundMasteryInfoReveal = "SoundMasteryInfoReveal";
    static constexpr const char* SoundMasteryTextHighlight = "SoundMasteryTextHighlight";
    static constexpr const char* SoundMasteryRewardBadge = "SoundMasteryRewardBadge";
    static constexpr const char* SoundMasteryRewardPowerup = "SoundMasteryRewardPowerup";
    static constexpr const char* SoundMasteryConfetti = "SoundMasteryConfetti";
    // Its file is QX2_DailySpinWinItem, so searching the assets for the effect's name finds
    // nothing.
    static constexpr const char* DailyBonusWinItem = "DailyBonusWinItem";
    // This and ResetRevertCard use the stems QX2_ResettoDay1_v3 and QX2_ResettoDay1card_v2, which
    // differ by little more than "card".
    static constexpr const char* ResetFlipStart = "ResetFlipStart";
    static constexpr const char* ResetRevertCard = "ResetRevertCard";
    static constexpr const char* BonusCardComesUp = "BonusCardComesUp";
    static constexpr const char* RevealBonus7thDay = "RevealBonus7thDay";
    static constexpr const char* Bonus3rdDayCardsDealOut = "Bonus3rdDayCardsDealOut";
    static constexpr const char* Bonus3rdDayCardAnimation = "Bonus3rdDayCardAnimation";
    static constexpr const char* DailyBonusRevive = "DailyBonusRevive";
    static constexpr const char* DailyBonusCounter = "DailyBonusCounter";
    // Resolves to the stem QX2_Tally.
    static constexpr const char* SoundPartyXp = "SoundPartyXp";
    static constexpr const char* SoundPartyBetterLuck = "SoundPartyBetterLuck";
    static constexpr const char* SoundPartyGoodJob = "SoundPartyGoodJob";
    static constexpr const char* SoundPartyYouRocked = "SoundPartyYouRocked";
    static constexpr const char* SoundPartyFirework = "SoundPartyFirework";
    // Its stem is QX2_PartyBoostBonusPoints, whereas SoundPartyBoostXP uses
    // QX2_PartyResultXPBonus; take care not to swap the two.
    static constexpr const char* SoundPartySpeedster = "SoundPartySpeedster";
    static constexpr const char* SoundPartyBoostXP = "SoundPartyBoostXP";
    static constexpr const char* SoundPartyPlaylistReveal = "SoundPartyPlaylistReveal";
    // The stem, QX2_party_playersReveal, has a lower-case "party"; its case has to match the
    // packed file wherever file names are case-sensitive.
    static constexpr const char* SoundPartyOpponentReveal = "SoundPartyOpponentReveal";
    static constexpr const char* QX2_PartyFinished = "QX2_PartyFinished";
    static constexpr const char* SoundPartyRoundBonus = "SoundPartyRoundBonus";
    static constexpr const char* SoundPartyLeagueUpgrade = "SoundPartyLeagueUpgrade";
    static constexpr const char* SoundPartyHomeLeagueUpgrade = "SoundPartyHomeLeagueUpgrade";
    static constexpr const char* SoundPartyLeaderboardRank1 = "SoundPartyLeaderboardRank1";
    static constexpr const char* SoundPartyLeaderboardRank2 = "SoundPartyLeaderboardRank2";
    static constexpr const char* SoundPartyLeaderboardClimbing = "SoundPartyLeaderboardClimbing";
    // The only one of the leaderboard group that SoundManager keeps loaded, along with neither
    // rank sound nor the climbing sound.
    static constexpr const char* SoundPartyOvertakingOpponent = "SoundPartyOvertakingOpponent";
    static constexpr const char* SoundPartyCollectReward = "SoundPartyCollectReward";
    // The fallback of getPartyLoadingSound; the five loading effects after it are each tied to
    // particular badge ids.
    static constexpr const char* SoundPartyLoadingMisc = "SoundPartyLoadingMisc";
    static constexpr const char* SoundPartyLoadingRock = "SoundPartyLoadingRock";
    static constexpr const char* SoundPartyLoadingCountry = "SoundPartyLoadingCountry";
    static constexpr const char* SoundPartyLoadingRapHipHop = "SoundPartyLoadingRapHipHop";
    static constexpr const char* SoundPartyLoadingRnB = "SoundPartyLoadingRnB";
    // Serves both the "pop" and the "dance" badge.
    static constexpr const char* SoundPartyLoadingPopDance = "SoundPartyLoadingPopDance";
    static constexpr const char* SoundBadgeCraftingSuccess = "SoundBadgeCraftingSuccess";
    static constexpr const char* BroadcastCountdown = "BroadcastCountdown";
    static constexpr const char* BroadcastLive = "BroadcastLive";
    // The stems of the three background pieces leave out "BackgroundMusic": this one is
    // QX2_FTUEMelody.
    static constexpr const char* FTUEBackgroundMusicMelody = "FTUEBackgroundMusicMelody";
    static constexpr const char* FTUEBackgroundMusicParty = "FTUEBackgroundMusicParty";
    static constexpr const char* FTUEBackgroundMusicShop = "FTUEBackgroundMusicShop";
    // The footsteps are four separate effects numbered from 1; a name built with 0 or 5 is not in
    // the catalogue.
    static constexpr const char* FTUEShopFootstep1 = "FTUEShopFootstep1";
    static constexpr const char* FTUEShopFootstep2 = "FTUEShopFootstep2";
    static constexpr const char* FTUEShopFootstep3 = "FTUEShopFootstep3";
    static constexpr const char* FTUEShopFootstep4 = "FTUEShopFootstep4";
    static constexpr const char* FTUE6PlaylistReveal = "FTUE6PlaylistReveal";
    // The numbering runs from 1 to 6, so a caller that counts playlists must stay in that range or
    // localUrl returns no value.
    static constexpr const char* FTUEPlaylistReveal_Ascending1 = "FTUEPlaylistReveal_Ascending1";
    static constexpr const char* FTUEPlaylistReveal_Ascending2 = "FTUEPlaylistReveal_Ascending2";
    static constexpr const char* FTUEPlaylistReveal_Ascending3 = "FTUEPlaylistReveal_Ascending3";
    static constexpr const char* FTUEPlaylistReveal_Ascending4 = "FTUEPlaylistReveal_Ascending4";
    static constexpr const char* FTUEPlaylistReveal_Ascending5 = "FTUEPlaylistReveal_Ascending5";
    static constexpr const char* FTUEPlaylistReveal_Ascending6 = "FTUEPlaylistReveal_Ascending6";
    // None of the PreGame effects is in the cache list, so off Android each play asks for the
    // built-in audio anew.
    static constexpr const char* PreGameBadgeShines1 = "PreGameBadgeShines1";
    static constexpr const char* PreGameBadgeShines2 = "PreGameBadgeShines2";
    static constexpr const char* PreGameBGM = "PreGameBGM";
    static constexpr const char* PreGameBGMStart = "PreGameBGMStart";
    static constexpr const char* PreGameCamera = "PreGameCamera";
    static constexpr const char* PreGameConfetti = "PreGameConfetti";
    static constexpr const char* PreGameDrumRoll = "PreGameDrumRoll";
    static constexpr const char* PreGameHeadset = "PreGameHeadset";
    static constexpr const char* PreGameHeadsetSwitch = "PreGameHeadsetSwitch";
    static constexpr const char* PreGameJiggling = "PreGameJiggling";
    static constexpr const char* PreGameMegaphone = "PreGameMegaphone";
    static constexpr const char* PreGameNewUpdate = "PreGameNewUpdate";
    static constexpr const char* PreGamePlaylistsGlitter = "PreGamePlaylistsGlitter";
    static constexpr const char* PreGamePop1 = "PreGamePop1";
    static constexpr const char* PreGamePop2 = "PreGamePop2";
    static constexpr const char* PreGameRopesOpen = "PreGameRopesOpen";
    // Distinct from PreGameHeadset above: the two names differ by one letter and have separate
    // files, so correcting the spelling would make them collide.
    static constexpr const char* PreGamHeadset = "PreGamHeadset";

    // Every effect, in catalogue order.
    static const std::vector<Effect>& all();
    // The local path of an effect; none for a name outside the catalogue.
    static std::optional<std::string> localUrl(const std::string& soundClass);
    // The loading music of a party by its badge id.
    static const char* getPartyLoadingSound(const std::string& badgeId);
};

}  // namespace qx
