#include "dailyBonus/MasteryBonusView.h"

#include "app/GameServiceFactories.h"

namespace qx {

namespace {

const bool factoryRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("masteryBonusView", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<MasteryBonusView>();
    return made;
});

}  // namespace

MasteryBonusView::MasteryBonusView() { ITrophyIconView::install(this); }

MasteryBonusView::~MasteryBonusView() {
    if (ITrophyIconView::installed() == this) ITrophyIconView::install(nullptr);
}

void MasteryBonusView::setupTrophyIcon(const PlaylistPtr& playlist, const MovieClipPtr& icon) {
    if (!icon) return;
    if (!playlist || !playlist->raceInProgress()) {
        icon->setVisible(false);
        return;
    }
    icon->setVisible(true);
    icon->gotoAndStop(playlist->hasJoinedMasteryRace() ? IN_RACE : NOT_IN_RACE);
}

}  // namespace qx
