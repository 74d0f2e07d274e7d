#!/usr/bin/env bash
# The suite on a loaded machine: builds the trees scripts/run-tests.sh builds, keeps twice as
# many busy processes as the machine has cores (stress-ng) while it runs the whole suite in each
# tree several times in a row, then the end-to-end tests that stop and start the app many times,
# and prints the pass and fail counts of each part. Fails when any run failed.
#
#   scripts/stress-tests.sh [--suite-runs N] [--restart-runs M] [--jobs J] [--load W]
#                           [--trees DIR...]
#
# N: runs of the whole suite per tree (5); M: runs of the stop-and-start tests per tree (50);
# J: tests run at once (the number of cores); W: busy processes kept running (twice the number
# of cores; 0 when the caller loads the machine itself, e.g. for several of these side by side);
# --trees: only these of the run command's trees (their directories, e.g. build/release).
# 0 runs skip a part.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

suite_runs=5
restart_runs=50
jobs="$(nproc)"
workers=$((2 * $(nproc)))
only=()
while [ $# -gt 0 ]; do
  case "$1" in
    --suite-runs) suite_runs="$2"; shift 2 ;;
    --restart-runs) restart_runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --load) workers="$2"; shift 2 ;;
    --trees) shift; while [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; do only+=("${1%/}"); shift; done ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh
if ! command -v stress-ng >/dev/null 2>&1; then
  echo "Installing: stress-ng"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends stress-ng
fi

export QT_QPA_PLATFORM=offscreen

# The trees, their options and the sanitizers' settings come from the run command itself, so
# that this check builds and runs what the CI does.
mapfile -t builds < <(grep -E '^[[:space:]]*scripts/build\.sh[[:space:]]' scripts/run-tests.sh)
mapfile -t settings < <(grep -E '^[[:space:]]*export[[:space:]]+(ASAN|UBSAN|LSAN)_OPTIONS=' scripts/run-tests.sh)
if [ ${#builds[@]} -eq 0 ]; then
  echo "scripts/run-tests.sh names no tree (no scripts/build.sh line)" >&2
  exit 1
fi
trees=()
for line in "${builds[@]}"; do
  read -r _ dir _ <<<"$line"
  dir="${dir%/}"
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $dir "* ]]; then continue; fi
  eval "$line"
  trees+=("$dir")
done
for line in "${settings[@]}"; do eval "$line"; done
if [ ${#trees[@]} -eq 0 ]; then
  echo "none of the trees asked for is built by scripts/run-tests.sh" >&2
  exit 1
fi

# The end-to-end tests that stop the app and start it again in one process (CTest names; the
# parameterised ones by their stem).
restart_tests=(
  '^AccountFlowTest\.ASignUpByEmailIsStoredAndTheNextStartSignsInByItself$'
  '^AccountSettingsFlowTest\.AnAddressSentOnTheAccountScreenWaitsForValidationUntilItsLinkIsFollowed$'
  '^BonusFlowTest\.AGrantedCoinBonusIsCreditedAndAnnouncedOnce$'
  '^CatalogueFlowTest\.ASignedInStartFetchesTheCatalogueOnceAndTheDiskCopyServesWithoutTheServer$'
  '^ChatFlowTest\.ConversationsArriveWithTheSessionAndANewTextCountsAsUnread$'
  '^ChatBlockFlowTest\.TextsOfABlockedPlayerNoLongerReachTheBlocker$'
  '^DailyBonusFlowTest\.TheCalendarArrivesAtStartAndAgainWhenTheRewardTimeComes$'
  '^FirstEditionNoticeFlowTest\.ItGreetsEachRunOnceAndItsTrialEndsADayAfterTheFirstTry$'
  '/FirstGamesRoadTest\.ARunCommandStartPlaysTheFirstGames/'
  '^FirstGamesFlowTest\.ASignInClosedAtOnceIsKeptForTheNextStart$'
  '^HomeCarouselFlowTest\.TheConfigurationBuildsTheSaleSlidesAdvancingAtItsIntervalAndTheSlideAtExitComesFirst$'
  '/HomeFlowPicturesTest\.ThePlayersChallengesShowInBothSectionsWithNamesAndPictures/'
  '^HomeFlowTest\.AnAppStoppedWithRequestsOnTheirWayStartsAgainCleanlyInTheSameProcess$'
  '^HomeFlowTest\.ASwipedGameDeletedAfterConfirmingStaysGoneAfterARefreshAndARestart$'
  '^HomeTopButtonsFlowTest\.AfterSignUpTheNewGameButtonOpensTheCreateGameScreenAndTheRevealOpensHomeAtTheNextStart$'
  '^OnboardingPlaylistsFlowTest\.TheChoiceGrantsThePersonalizedPlaylistsAndTheNextRefreshListsThem$'
  '^PartyDetailsFlowTest\.APurchaseCutOffBeforeItsConfirmationIsCreditedOnceAtTheNextStart$'
  '^PartyFiltersFlowTest\.BellsSwitchedOnAreStillOnAfterARestart$'
  '^PartyFlowTest\.PartiesLoadOnceAtSignInAreKeptAcrossARestartAndCraftingLowersTheCoinsShown$'
  '^PartyQuizFlowTest\.KilledMidRoundAndRestartedThePlayButtonResumesAfterTheAnswersGiven$'
  '^PartyRewardFlowTest\.AnEndedPartyShowsItsCardTheClaimCountsTheCoinsAndARestartOffersItNoMore$'
  '^PartyRoundFlowTest\.ARoundReachesTheServerRanksThePlayerAndAFinishLostToAStopIsResentOnce$'
  '^PlaylistPurchaseFlowTest\.APlaylistBoughtWithCoinsIsOwnedAndItsSwitchSurvivesARestart$'
  '^PlaylistRaceFlowTest\.JoiningTheRaceCostsFivePowerUpsAndSurvivesARestart$'
  '^PrivacySettingsFlowTest\.TheChatFilterSwitchedOffIsStillOffAfterARestart$'
  '^PrivacySettingsFlowTest\.TheLocationSwitchedOffShowsOffAfterARestartAndAnUntouchedScreenKeepsIt$'
  '^PrivacySettingsFlowTest\.ShowMyLocationShowsTheStoredChoice$'
  '^SettingsFlowTest\.GameSettingsChangedAndLeftAreKeptAfterARestart$'
  '^ShopFlowTest\.ASignedInStartFetchesTheOfferListsOnceAndTheShopShowsTheServersDollarPrices$'
  '^ShopFlowTest\.ThePlaylistChoiceOpensThePlaylistShopWithTheVipOfferOnlyTheSecondTime$'
  '^SongDetailsFlowTest\.ASongLikedOnItsDetailsShowsLikedWhenOpenedAgainAlsoAfterARestart$'
  '^StoreSandboxFlowTest\.ACoinPackIsBoughtThroughTheSandboxAfterTheConfirmationAndCreditedOnce$'
  '^StoreSandboxFlowTest\.APaidTransactionCutOffBeforeItsConfirmationIsCreditedAtTheNextStart$'
  '/BadReplyFlowTest\.NoBalanceOffTheServersNoSignOutAndNoEndlessWait/StoredPlayerStart_'
)
restart_regex="$(IFS='|'; echo "${restart_tests[*]}")"

# Each run's CTest output; kept when a run failed.
logs="$(mktemp -d "${TMPDIR:-/tmp}/stress-tests.XXXXXX")"
load_pid=""
stop_load() {
  if [ -n "$load_pid" ]; then
    kill "$load_pid" 2>/dev/null || true
    wait "$load_pid" 2>/dev/null || true
    load_pid=""
  fi
}
trap 'stop_load' EXIT

if [ "$workers" -gt 0 ]; then
  echo "== loading the machine: stress-ng --cpu $workers =="
  stress-ng --cpu "$workers" --timeout 0 >/dev/null 2>&1 &
  load_pid=$!
  load="stress-ng --cpu $workers"
else
  load="the caller's load"
fi

# One CTest run; adds its passed and failed test counts to the named totals and keeps the
# names of failed tests.
declare -A passed failed
failures=()
run_ctest() {
  local part="$1" tree="$2" run="$3"
  shift 3
  local log="$logs/${part// /-}.$(basename "$tree").$run.log"
  local start=$SECONDS
  ctest --test-dir "$tree" --output-on-failure -j "$jobs" --timeout 300 "$@" >"$log" 2>&1 || true
  local summary total bad
  summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1 || true)"
  if [ -z "$summary" ]; then
    echo "  $part, $tree, run $run: no test ran (see below)"
    tail -20 "$log"
    failed["$part|$tree"]=$(( ${failed["$part|$tree"]:-0} + 1 ))
    failures+=("$part, $tree, run $run: no summary")
    return
  fi
  bad="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")"
  total="$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")"
  passed["$part|$tree"]=$(( ${passed["$part|$tree"]:-0} + total - bad ))
  failed["$part|$tree"]=$(( ${failed["$part|$tree"]:-0} + bad ))
  echo "  $part, $tree, run $run: $((total - bad)) passed, $bad failed ($((SECONDS - start)) s)"
  while IFS= read -r name; do failures+=("$part, $tree, run $run: $name"); done \
    < <(sed -n '/The following tests FAILED:/,$p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' | sed -E 's/^[[:space:]]+[0-9]+ - //')
}

# The sanitized tree first, as the run command does.
ordered=()
for tree in "${trees[@]}"; do grep -q 'QX_SANITIZE:BOOL=ON' "$tree/CMakeCache.txt" 2>/dev/null && ordered+=("$tree"); done
for tree in "${trees[@]}"; do grep -q 'QX_SANITIZE:BOOL=ON' "$tree/CMakeCache.txt" 2>/dev/null || ordered+=("$tree"); done

for tree in "${ordered[@]}"; do
  if [ "$suite_runs" -gt 0 ]; then
    echo "== the whole suite in $tree, $suite_runs runs =="
    for run in $(seq 1 "$suite_runs"); do run_ctest "suite" "$tree" "$run"; done
  fi
  if [ "$restart_runs" -gt 0 ]; then
    echo "== the stop-and-start tests in $tree, $restart_runs runs =="
    for run in $(seq 1 "$restart_runs"); do run_ctest "stop and start" "$tree" "$run" -R "$restart_regex"; done
  fi
done
stop_load

echo "== under $load, $jobs tests at once =="
status=0
for tree in "${ordered[@]}"; do
  for part in "suite" "stop and start"; do
    key="$part|$tree"
    [ -n "${passed[$key]:-}${failed[$key]:-}" ] || continue
    echo "$part, $tree: ${passed[$key]:-0} passed, ${failed[$key]:-0} failed"
    [ "${failed[$key]:-0}" -eq 0 ] || status=1
  done
done
if [ ${#failures[@]} -gt 0 ]; then
  echo "failed:"
  printf '  %s\n' "${failures[@]}"
fi
if [ $status -eq 0 ]; then rm -rf "$logs"; else echo "the runs' output: $logs"; fi
exit $status
