#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "playlists/MasteryItem.h"
#include "pvp/PvPStatus.h"
#include "quiz/QuizPresenter.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "results/FastResultAnimator.h"
#include "results/SongResultInfoContainer.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"

namespace qx::test {

// What the result screen puts around the fast result animation: a screen on the stage with the
// content layer and the top bar's two player panels (the player at three quarters of the stage
// width, the opponent at one quarter, scaled by the width ratio), and the animator.
struct FastResultScene {
    FastResultScene(const std::shared_ptr<Stage>& stage, int state, const PvPStatusPtr& status,
                    const QuizPresenterPtr& presenter, Value newHighScore = {}) {
        stage->addChild(screen);
        screen->addChild(content);
        const double w = UIUtils::widthScaleRatio;
        for (const auto& panel : {userPanel, opponentPanel}) {
            panel->setScaleX(w);
            panel->setScaleY(w);
            MobileUIUtils::setUserPanelOnTop(*panel, false);
        }
        userPanel->setX(UIUtils::stageWidth() * 0.75);
        opponentPanel->setX(UIUtils::stageWidth() * 0.25);
        userPanel->initForUser(false, true, false);
        if (presenter->isOpponentBot())
            opponentPanel->initForBot(status->getOpponentName());
        else
            opponentPanel->initForOpponent(status->getOpponentName(), status->getOpponentId(), "", false, true, false,
                                           presenter->opponentPartyBadge());
        // The screen keeps them behind its content while the pictures move.
        screen->addChildAt(opponentPanel, 0);
        screen->addChildAt(userPanel, 0);
        animator = std::make_unique<FastResultAnimator>(content, state, std::move(newHighScore), status, presenter);
    }

    void play(int userWeekly, int opponentWeekly, bool animatePictures, bool isPrevious = false) {
        animator->play(isPrevious, userPanel, opponentPanel, objectsReady, animationEnd, userWeekly, opponentWeekly,
                       animatePictures);
        objectsReady->onSuccess([this] {
            order.push_back("objectsReady");
            // The screen adds the rows to its content layer.
            for (const auto& row : animator->songInfoPanels()) {
                content->addChild(row);
                row->displayPlayIndicator();
            }
        });
        animationEnd->onSuccess([this] { order.push_back("animationEnd"); });
    }

    std::shared_ptr<Sprite> screen = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> content = std::make_shared<Sprite>();
    std::shared_ptr<QuizProfilePanel> userPanel = std::make_shared<QuizProfilePanel>();
    std::shared_ptr<QuizProfilePanel> opponentPanel = std::make_shared<QuizProfilePanel>();
    TriggerFuturePtr objectsReady = std::make_shared<TriggerFuture>();
    TriggerFuturePtr animationEnd = std::make_shared<TriggerFuture>();
    std::unique_ptr<FastResultAnimator> animator;
    std::vector<std::string> order;
};

}  // namespace qx::test
