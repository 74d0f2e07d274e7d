/*
 * Switches a pooled list row between its friend and letter shapes by going to a frame and then
 * showing or hiding the children by name. The frame is the only record of the shape, and
 * getCurrentHeight reads it back.
 */
#include "opponents/FBListItemHelper.h"

#include "core/native/DeviceUtil.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

void show(const MovieClipPtr& row, const char* name, bool visible) {
    // A child that the current look lacks is skipped.
    if (auto child = row->getChildByName(name)) child->setVisible(visible);
}

}  // namespace

void FBListItemHelper::setup(const MovieClipPtr& row) {
    if (!row) return;
    if (auto badge = row->getChildByName("ribbonBadge")) badge->setVisible(false);
    // Makes the row itself the target of a touch, not its picture or texts.
    row->setMouseChildren(false);
    convertToFriendState(row);
}

double FBListItemHelper::getCurrentHeight(const MovieClip& row) {
    return isLetterState(row) ? LETTER_STATE_HEIGHT : FRIEND_STATE_HEIGHT;
}

void FBListItemHelper::convertToFriendState(const MovieClipPtr& row) {
    if (!row) return;
    // The frame comes first, so that the lookups below find the new look's children.
    row->gotoAndStop(CHALLENGE_LOOK);
    row->setMouseEnabled(true);
    show(row, "letter", false);
    show(row, "friendsPicture", true);
    show(row, "text", true);
    show(row, "friendsName", true);
    widenForTablet(row);
}

void FBListItemHelper::convertToLetterState(const MovieClipPtr& row) {
    if (!row) return;
    row->gotoAndStop(LETTER_LOOK);
    row->setMouseEnabled(false);
    show(row, "letter", true);
    show(row, "friendsPicture", false);
    show(row, "text", false);
    show(row, "friendsName", false);
    widenForTablet(row);
}

void FBListItemHelper::widenForTablet(const MovieClipPtr& row) {
    if (!DeviceUtil::isTablet() || UIUtils::widthScaleRatio <= 0) return;
    if (auto background = row->getChildByName("background"))
        background->setWidth(UIUtils::stageWidth() / UIUtils::widthScaleRatio);
}

}  // namespace qx
