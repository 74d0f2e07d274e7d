/*
 * Shows a party's rewards as a scrolling list, the three top ranks first and the bands below them.
 * init builds the rows inside a container and setup then attaches scrolling and the header, in
 * that order because the scroll area is measured from the finished rows. A rotation throws the
 * clip away and runs both again. Unlike the rows, the screen itself is not scaled: the ratio sits
 * on _clip, so sizes inside it are in clip units and have to be multiplied by the ratio to compare
 * with the stage.
 */
#include "party/round/PartyRewardListScreen.h"

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyRewardListScreen, "party.round", [](const std::vector<qx::Value>& a) {
    // The first argument has to be a party. Without one no screen is made, as init reads the party
    // unchecked.
    auto party = a.empty() ? nullptr : a[0].as<qx::Party>();
    if (!party) return qx::ObjectPtr();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PartyRewardListScreen>(std::move(party)));
});
QX_REGISTER_INTERFACE(PartyRewardListScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(PartyRewardListScreen, MobilePartyHeaderScreen);

namespace qx {

PartyRewardListScreen::PartyRewardListScreen(PartyPtr party) : _party(std::move(party)) { createClip(); }

PartyRewardListScreen::~PartyRewardListScreen() {
    if (_scrollController) _scrollController->removeScrollControll();
}

// Called by the constructor and again at each rotation. An empty clip replaces a missing one, so
// _clip is never null.
void PartyRewardListScreen::createClip() {
    _clip = ClipLibrary::instance().create(LINKAGE_NAME);
    if (!_clip) _clip = std::make_shared<MovieClip>();
    _clip->setY(MobileDeviceUtil::getPossibleTopOffset());
    addChild(_clip);
}

std::optional<PageViewTrackingContext> PartyRewardListScreen::getTrackingContext() const {
    return PageViewTrackingContext(std::nullopt, _party ? std::optional<std::string>(_party->id()) : std::nullopt);
}

std::string PartyRewardListScreen::headerText() const {
    ITranslationManager* translations = UIUtils::translationManager();
    return TextCase::toUpper(translations ? translations->getText("PARTY_REWARDS") : std::string("PARTY_REWARDS"));
}

// _bottom is the running end of the list: two rows 100 high stand at 0 and 100, and the next goes
// at 200.
void PartyRewardListScreen::addRow(const MovieClipPtr& row) {
    row->setY(_bottom);
    _scrollContainer->addChild(row);
    _bottom += row->height();
}

void PartyRewardListScreen::init() {
    setHeaderColor(_party->color());
    const double ratio = UIUtils::widthScaleRatio;
    _clip->setScaleX(ratio);
    _clip->setScaleY(ratio);
    _scrollContainer = std::make_shared<Sprite>();
    _scrollContainer->setY(SCROLL_TOP);
    // Index 0 puts the rows behind the clip's own children, which stay on top as the list scrolls.
    _clip->addChildAt(_scrollContainer, 0);
    if (auto placeholder = _clip->getChildByName("header")) UIUtils::removeFromParent(placeholder);
    _scrollController = std::make_shared<ScrollController>();
    _scrollController->setHorizontalScrollingEnabled(false);

    _topRows.clear();
    for (int rank = 1; rank <= 3; ++rank) {
        auto row = std::make_unique<PartyRewardListItemViewTopRank>();
        addRow(row->sprite());
        row->setRankAndReward(rank, _party->getRewardResultForRank(rank));
        _topRows.push_back(std::move(row));
    }
    if (ITranslationManager* translations = UIUtils::translationManager()) {
        translations->setText(_clip->getDescendantAs<TextField>("rankLabel"), "PARTY_RANK");
        translations->setText(_clip->getDescendantAs<TextField>("rewardLabel"), "PARTY_REWARD");
    }
    const std::vector<PartyReward> bands = _party->rewardsBelowTopThree();
    while (_bandRows.size() > bands.size()) {
        _bottom = _bandRows.back()->sprite()->y();
        UIUtils::removeFromParent(_bandRows.back()->sprite());
        _bandRows.pop_back();
    }
    while (_bandRows.size() < bands.size()) {
        auto row = std::make_unique<PartyRewardListItemView>();
        addRow(row->sprite());
        _bandRows.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < bands.size(); ++i) _bandRows[i]->setReward(&bands[i]);

    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChildAt(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                      headerColor()),
                   0);
    // The container's width is in clip units: 400 at a ratio of 2 takes 800 of a stage 1000 wide,
    // so the clip starts at 100.
    if (DeviceUtil::isTablet()) _clip->setX((UIUtils::stageWidth() - _scrollContainer->width() * ratio) / 2);
}

// The visible window runs from the list's top to the stage's bottom offset. SCROLL_TOP is in clip
// units and is scaled to stage size first; the two corners are then turned into the clip's own
// coordinates.
std::optional<Rectangle> PartyRewardListScreen::viewportInClip() const {
    const double ratio = UIUtils::widthScaleRatio;
    const double top = _clip->y() + SCROLL_TOP * ratio;
    const double bottom = UIUtils::stageHeight() - MobileDeviceUtil::getPossibleBottomOffset();
    const Point topLeft = _clip->globalToLocal(localToGlobal(Point{0, top}));
    const Point bottomRight = _clip->globalToLocal(localToGlobal(Point{static_cast<double>(UIUtils::stageWidth()), bottom}));
    return Rectangle::fromEdges(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void PartyRewardListScreen::setup() {
    if (_scrollController)
        _scrollController->addScrollControll(_scrollContainer, _clip, viewportInClip(),
                                             _scrollContainer->getBounds(_scrollContainer.get()));
    IPartyHeaderView* header = setupHeader();
    if (header && header->clip()) {
        const MovieClipPtr& headerClip = header->clip();
        // The header goes inside _clip, which already carries the ratio, so a scale of its own
        // would count twice.
        headerClip->setScaleX(1);
        headerClip->setScaleY(1);
        headerClip->setX(0);
        headerClip->setY(0);
        _clip->addChild(headerClip);
        // How far centring moved the clip, in clip units: an x of 100 at a ratio of 2 is 50. The
        // background at -50 then starts at the stage's left edge, and the back button at 10 - 50 =
        // -40 stands 10 units in from it.
        const double shift = _clip->x() / UIUtils::widthScaleRatio;
        if (headerClip->numChildren() > 0) {
            DisplayObjectPtr background = headerClip->getChildAt(0);
            background->setWidth(UIUtils::stageWidth() / UIUtils::widthScaleRatio);
            background->setX(-shift);
        }
        if (auto back = headerClip->getChildByName("backButton")) back->setX(10 - shift);
    }
    // Fires once, so a second tap can't go back two screens. teardown drops it if it was never
    // used.
    _back = onBackClicked().addOnce([] {
        if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showPreviousScreen();
    });
}

void PartyRewardListScreen::teardown() {
    if (_scrollController) _scrollController->removeScrollControll();
    _back.disconnect();
}

void PartyRewardListScreen::prepareForTransitionIn() {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
}

void PartyRewardListScreen::prepareForTransitionOut() { _orientation.disconnect(); }

// Scrolling and the back handler are released while the old clip still exists. The band rows and
// _bottom are reset so that init builds new rows from the top of the new container; init clears
// the top rows itself. setup comes last, as it measures those rows.
void PartyRewardListScreen::onOrientationChanged() {
    teardown();
    if (_scrollController) _scrollController->removeScrollControll();
    _scrollController.reset();
    UIUtils::removeChildren(*this);
    _bandRows.clear();
    _bottom = 0;
    createClip();
    init();
    drawBG();
    setup();
}

// The controller lets go of the clip before the base is destroyed, and the reset leaves the
// destructor nothing to remove.
void PartyRewardListScreen::destroy() {
    if (_scrollController) _scrollController->removeScrollControll();
    _scrollController.reset();
    MobilePartyHeaderScreen::destroy();
}

}  // namespace qx
