#!/usr/bin/env bash
# Makes the placeholder sound effects (assets/sounds/<stem>.mp3: short tones, each of its own
# pitch) and the audio fixtures of the tests (tests/platform/audio/fixtures/), with GStreamer's
# command-line tools. Installs the tools and encoders from Debian's packages when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(gstreamer1.0-tools gstreamer1.0-plugins-good gstreamer1.0-libav)
missing=()
for p in "${packages[@]}"; do
  case "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" in *"install ok installed"*) ;; *) missing+=("$p") ;; esac
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# tone <file> <frequency Hz> <length ms> <rate> <encoder...>
tone() {
  local file=$1 freq=$2 ms=$3 rate=$4
  shift 4
  local buffers=$(( ms / 50 )) per=$(( rate / 20 ))
  gst-launch-1.0 -q audiotestsrc wave=sine freq="$freq" volume=0.4 num-buffers="$buffers" samplesperbuffer="$per" \
    ! "audio/x-raw,rate=$rate,channels=1" ! audioconvert ! "$@" ! filesink location="$file"
}
mp3() { tone "$1" "$2" "$3" "$4" lamemp3enc target=bitrate bitrate="$5" cbr=true; }

stems=(
  buttonClick QX2_Swipe camera purchase QX2_BuyingCoinsTickets QX2_GetCoins1_v1 QX2_GetCoins2_v1 QX2_VIPNote
  QX2_SendingChallenge1_v2 QX2_SendingChallenge2_v2
  QX2_Countdown_v1 good great awesome fantastic legendary wrongAnswer star QX2_GameplayStreakNotes_v3
  QX2_Remove2Answers_v3 highScore QX2_UnlockNewSongs QX2_GameplayMasteringPlaylist
  QX2_YouWon_v1 QX2_YouTied_v1 QX2_YouLost_v1 QX2_LikingSameSong_v1 QX2_PieChart_higher QX2_WeeklyPowerUpReward
  QX2_WeeklyScoreReset QX2_Achievement QX2_LevelUp_v1
  QX2_MasteredPlaylistAnimation_v2 QX2_MasteryTextLines_v3 QX2_TextHighlight QX2_MasteryRewardsBadges_v2
  QX2_MasteryRewardsPowerUps QX2_Confetti_v2
  QX2_DailySpinWinItem QX2_ResettoDay1_v3 QX2_ResettoDay1card_v2 QX2_DailyBonusCardComesUp_v3
  QX2_7thDayRewardReveal_v1 QX2_3rdDayCardsDealOut_v3 QX2_3rdDayCardAnimation_v1 QX2_ReviveAnimation_v4
  QX2_CollectingRewards_v3
  QX2_Tally QX2_BetterLuck QX2_GoodJob QX2_YouRocked QX2_Firework QX2_PartyBoostBonusPoints QX2_PartyResultXPBonus
  QX2_PartyPlaylistReveal QX2_party_playersReveal QX2_Finished_v4 QX2_party_resultExtraPoints
  QX2_PartyLeagueUpgrade_level_up_pop_up QX2_PartyHomeLeagueUpgrade_v3 QX2_LeaderboardRank1 QX2_LeaderboardRank2
  QX2_LeaderboardClimbing QX2_OvertakingOpponent QX2_CollectReward_v1 QX2_PartyLoadingMisc QX2_PartyLoadingRock
  QX2_PartyLoadingCountry QX2_PartyLoadingRapHipHop QX2_PartyLoadingRnB QX2_PartyLoadingPopDance QX2_BadgeUpgrade_v3
  QX2_BroadcastCountdown QX2_BroadcastLive
  QX2_FTUEMelody QX2_FTUEParty QX2_FTUEShop QX2_FTUEShopFootstep1 QX2_FTUEShopFootstep2 QX2_FTUEShopFootstep3
  QX2_FTUEShopFootstep4 QX2_6PlaylistsReveal QX2_PlaylistRevealAscending1 QX2_PlaylistRevealAscending2
  QX2_PlaylistRevealAscending3 QX2_PlaylistRevealAscending4 QX2_PlaylistRevealAscending5 QX2_PlaylistRevealAscending6
  QX2_PreGameBadgeShines1 QX2_PreGameBadgeShines2 QX2_PreGameBGM QX2_PreGameBGMStart QX2_PreGameCamera
  QX2_PreGameConfetti QX2_PreGameDrumRoll QX2_PreGameHeadset QX2_PreGameHeadsetSwitch QX2_PreGameJiggling
  QX2_PreGameMegaphone QX2_PreGameNewUpdate QX2_PreGamePlaylistsGlitter QX2_PreGamePop1 QX2_PreGamePop2
  QX2_PreGameRopesOpen QX2_PreGamHeadset
)

# Effects: 250 ms each, pitches a quarter tone apart from 220 Hz up.
rm -f assets/sounds/*.mp3
i=0
for stem in "${stems[@]}"; do
  freq=$(awk -v i="$i" 'BEGIN { printf "%d", 220 * 2 ^ (i / 24) }')
  mp3 "assets/sounds/$stem.mp3" "$freq" 250 22050 32
  i=$((i + 1))
done
echo "assets/sounds: $i effects"

# Test clips: six seconds, small bit rates.
fixtures=tests/platform/audio/fixtures
mkdir -p "$fixtures"
mp3 "$fixtures/clip.mp3" 440 6000 8000 8
tone "$fixtures/clip.m4a" 660 6000 8000 avenc_aac bitrate=16000 ! mp4mux
ls -l "$fixtures"
