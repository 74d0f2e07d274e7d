/*
 * Maps effect names to the MP3 files packed with the app and picks the loading music of a party.
 * The table in all() is the single source: localUrl searches it for a name and builds the path
 * from the stem found there. getPartyLoadingSound works one step earlier and yields a name, which
 * a caller then passes on like any other effect name. Nothing here loads or plays audio, and the
 * only state is the table, which does not change once built.
 */
#include "quiz/SoundBundler.h"

namespace qx {

// Returns a reference to one shared table, so callers may keep it or pointers to its entries for
// the rest of the run.
const std::vector<SoundBundler::Effect>& SoundBundler::all() {
    // Built on the first call and reused afterwards. Name and stem are independent: QX2_BoostUse
    // stands for the file QX2_Remove2Answers_v3, so a stem cannot be worked out from a name. When
    // a file is replaced by one with another version suffix, only the stem here changes and the
    // callers keep their constant. A new effect needs both a constant in the header and a row
    // here; without the row localUrl finds nothing for it.
    static const std::vector<Effect> effects = {
        {SoundButtonClick, "buttonClick"},
        {Swipe, "QX2_Swipe"},
        {SoundCamera, "camera"},
        {SoundPurchase, "purchase"},
        {SoundCoinsTicketsPurchase, "QX2_BuyingCoinsTickets"},
        {QX2_GetCoins1, "QX2_GetCoins1_v1"},
        {QX2_GetCoins2, "QX2_GetCoins2_v1"},
        {VIPNote, "QX2_VIPNote"},
        {QX2_SendingChallenge1, "QX2_SendingChallenge1_v2"},
        {QX2_SendingChallenge2, "QX2_SendingChallenge2_v2"},
        {QX2_Countdown, "QX2_Countdown_v1"},
        {SoundGood, "good"},
        {SoundGreat, "great"},
        {SoundAwesome, "awesome"},
        {SoundFantastic, "fantastic"},
        {SoundLegendary, "legendary"},
        {SoundWrongAnswer, "wrongAnswer"},
        {SoundStar, "star"},
        {GameplayStreakNotes, "QX2_GameplayStreakNotes_v3"},
        {QX2_BoostUse, "QX2_Remove2Answers_v3"},
        {SoundHighScore, "highScore"},
        {SoundUnlockNewSongs, "QX2_UnlockNewSongs"},
        {SoundMasteringPlaylist, "QX2_GameplayMasteringPlaylist"},
        {QX2_SoundWin, "QX2_YouWon_v1"},
        {QX2_SoundTied, "QX2_YouTied_v1"},
        {QX2_SoundLost, "QX2_YouLost_v1"},
        {SoundResultLikeSameSong, "QX2_LikingSameSong_v1"},
        {SoundPieChart, "QX2_PieChart_higher"},
        {SoundWeeklyPowerUpReward, "QX2_WeeklyPowerUpReward"},
        {SoundWeeklyScoreReset, "QX2_WeeklyScoreReset"},
        {SoundAchievement_QX2, "QX2_Achievement"},
        {QX2_LevelUp, "QX2_LevelUp_v1"},
        {SoundMasteryPlaylist, "QX2_MasteredPlaylistAnimation_v2"},
        {SoundMasteryInfoReveal, "QX2_MasteryTextLines_v3"},
        {SoundMasteryTextHighlight, "QX2_TextHighlight"},
        {SoundMasteryRewardBadge, "QX2_MasteryRewardsBadges_v2"},
        {SoundMasteryRewardPowerup, "QX2_MasteryRewardsPowerUps"},
        {SoundMasteryConfetti, "QX2_Confetti_v2"},
        {DailyBonusWinItem, "QX2_DailySpinWinItem"},
        {ResetFlipStart, "QX2_ResettoDay1_v3"},
        {ResetRevertCard, "QX2_ResettoDay1card_v2"},
        {BonusCardComesUp, "QX2_DailyBonusCardComesUp_v3"},
        {RevealBonus7thDay, "QX2_7thDayRewardReveal_v1"},
        {Bonus3rdDayCardsDealOut, "QX2_3rdDayCardsDealOut_v3"},
        {Bonus3rdDayCardAnimation, "QX2_3rdDayCardAnimation_v1"},
        {DailyBonusRevive, "QX2_ReviveAnimation_v4"},
        {DailyBonusCounter, "QX2_CollectingRewards_v3"},
        {SoundPartyXp, "QX2_Tally"},
        {SoundPartyBetterLuck, "QX2_BetterLuck"},
        {SoundPartyGoodJob, "QX2_GoodJob"},
        {SoundPartyYouRocked, "QX2_YouRocked"},
        {SoundPartyFirework, "QX2_Firework"},
        {SoundPartySpeedster, "QX2_PartyBoostBonusPoints"},
        {SoundPartyBoostXP, "QX2_PartyResultXPBonus"},
        {SoundPartyPlaylistReveal, "QX2_PartyPlaylistReveal"},
        {SoundPartyOpponentReveal, "QX2_party_playersReveal"},
        {QX2_PartyFinished, "QX2_Finished_v4"},
        {SoundPartyRoundBonus, "QX2_party_resultExtraPoints"},
        {SoundPartyLeagueUpgrade, "QX2_PartyLeagueUpgrade_level_up_pop_up"},
        {SoundPartyHomeLeagueUpgrade, "QX2_PartyHomeLeagueUpgrade_v3"},
        {SoundPartyLeaderboardRank1, "QX2_LeaderboardRank1"},
        {SoundPartyLeaderboardRank2, "QX2_LeaderboardRank2"},
        {SoundPartyLeaderboardClimbing, "QX2_LeaderboardClimbing"},
        {SoundPartyOvertakingOpponent, "QX2_OvertakingOpponent"},
        {SoundPartyCollectReward, "QX2_CollectReward_v1"},
        {SoundPartyLoadingMisc, "QX2_PartyLoadingMisc"},
        {SoundPartyLoadingRock, "QX2_PartyLoadingRock"},
        {SoundPartyLoadingCountry, "QX2_PartyLoadingCountry"},
        {SoundPartyLoadingRapHipHop, "QX2_PartyLoadingRapHipHop"},
        {SoundPartyLoadingRnB, "QX2_PartyLoadingRnB"},
        {SoundPartyLoadingPopDance, "QX2_PartyLoadingPopDance"},
        {SoundBadgeCraftingSuccess, "QX2_BadgeUpgrade_v3"},
        {BroadcastCountdown, "QX2_BroadcastCountdown"},
        {BroadcastLive, "QX2_BroadcastLive"},
        {FTUEBackgroundMusicMelody, "QX2_FTUEMelody"},
        {FTUEBackgroundMusicParty, "QX2_FTUEParty"},
        {FTUEBackgroundMusicShop, "QX2_FTUEShop"},
        {FTUEShopFootstep1, "QX2_FTUEShopFootstep1"},
        {FTUEShopFootstep2, "QX2_FTUEShopFootstep2"},
        {FTUEShopFootstep3, "QX2_FTUEShopFootstep3"},
        {FTUEShopFootstep4, "QX2_FTUEShopFootstep4"},
        {FTUE6PlaylistReveal, "QX2_6PlaylistsReveal"},
        {FTUEPlaylistReveal_Ascending1, "QX2_PlaylistRevealAscending1"},
        {FTUEPlaylistReveal_Ascending2, "QX2_PlaylistRevealAscending2"},
        {FTUEPlaylistReveal_Ascending3, "QX2_PlaylistRevealAscending3"},
        {FTUEPlaylistReveal_Ascending4, "QX2_PlaylistRevealAscending4"},
        {FTUEPlaylistReveal_Ascending5, "QX2_PlaylistRevealAscending5"},
        {FTUEPlaylistReveal_Ascending6, "QX2_PlaylistRevealAscending6"},
        {PreGameBadgeShines1, "QX2_PreGameBadgeShines1"},
        {PreGameBadgeShines2, "QX2_PreGameBadgeShines2"},
        {PreGameBGM, "QX2_PreGameBGM"},
        {PreGameBGMStart, "QX2_PreGameBGMStart"},
        {PreGameCamera, "QX2_PreGameCamera"},
        {PreGameConfetti, "QX2_PreGameConfetti"},
        {PreGameDrumRoll, "QX2_PreGameDrumRoll"},
        {PreGameHeadset, "QX2_PreGameHeadset"},
        {PreGameHeadsetSwitch, "QX2_PreGameHeadsetSwitch"},
        {PreGameJiggling, "QX2_PreGameJiggling"},
        {PreGameMegaphone, "QX2_PreGameMegaphone"},
        {PreGameNewUpdate, "QX2_PreGameNewUpdate"},
        {PreGamePlaylistsGlitter, "QX2_PreGamePlaylistsGlitter"},
        {PreGamePop1, "QX2_PreGamePop1"},
        {PreGamePop2, "QX2_PreGamePop2"},
        {PreGameRopesOpen, "QX2_PreGameRopesOpen"},
        {PreGamHeadset, "QX2_PreGamHeadset"},
    };
    return effects;
}

// Scans the table from the top and stops at the first match, so with a duplicated name the earlier
// row would win. "Swipe" matches the second row and gives "assets/sounds/QX2_Swipe.mp3"; "swipe"
// gives no value, since the comparison is case-sensitive.
std::optional<std::string> SoundBundler::localUrl(const std::string& soundClass) {
    // The linear scan costs up to one comparison per row. SoundManager avoids repeating it for the
    // effects it holds, because it looks in its own map first.
    for (const Effect& e : all())
        if (soundClass == e.name) return std::string("assets/sounds/") + e.stem + ".mp3";
    // An unknown name is an ordinary result, not an error: SoundManager::soundFor turns it into a
    // null sound and play then logs that the effect could not be played.
    return std::nullopt;
}

// Compares the badge id exactly and returns the effect's name, not its path. For "rap" the result
// is "SoundPartyLoadingRapHipHop", which localUrl resolves to
// "assets/sounds/QX2_PartyLoadingRapHipHop.mp3". The pointer refers to a string constant, so the
// caller must not free it.
const char* SoundBundler::getPartyLoadingSound(const std::string& badgeId) {
    if (badgeId == "country") return SoundPartyLoadingCountry;
    // Two badges share one piece of music, so the result cannot be mapped back to a badge id.
    if (badgeId == "pop" || badgeId == "dance") return SoundPartyLoadingPopDance;
    if (badgeId == "rock") return SoundPartyLoadingRock;
    if (badgeId == "rnb") return SoundPartyLoadingRnB;
    if (badgeId == "rap") return SoundPartyLoadingRapHipHop;
    // Catches ids without music of their own, such as "jazz" or an empty id, so the result is
    // never null.
    return SoundPartyLoadingMisc;
}

}  // namespace qx
