// The destructors of the test doubles, defined here once: each is its class's first out-of-line
// virtual function, so the class's vtable and inline virtual functions are emitted in this object
// alone rather than in every test that makes one.
#include "support/FakeAchievementController.h"
#include "support/FakeBadgeFactory.h"
#include "support/FakeBestMatchesClockUIManager.h"
#include "support/FakeBotService.h"
#include "support/FakeCarouselController.h"
#include "support/FakeCarouselSlide.h"
#include "support/FakeChatController.h"
#include "support/FakeCurrencyManager.h"
#include "support/FakeDailyBonusController.h"
#include "support/FakeDataInputStream.h"
#include "support/FakeDeepLinkingController.h"
#include "support/FakeDeviceConsentManager.h"
#include "support/FakeExperimentManager.h"
#include "support/FakeFacebookUserService.h"
#include "support/FakeFontManager.h"
#include "support/FakeFourthSlotRecoController.h"
#include "support/FakeGDPRConsentPopUp.h"
#include "support/FakeGameHost.h"
#include "support/FakeGlobalPackController.h"
#include "support/FakeInterstitialController.h"
#include "support/FakeInterstitialManager.h"
#include "support/FakeMessageBubble.h"
#include "support/FakeMasteryManager.h"
#include "support/FakeMusicShopController.h"
#include "support/FakePackSaleController.h"
#include "support/FakePartyBadgeView.h"
#include "support/FakePartyHeaderView.h"
#include "support/FakePartyLevelRewardPopup.h"
#include "support/FakePartyManager.h"
#include "support/FakePartyRoundScreen.h"
#include "support/FakePartyService.h"
#include "support/FakePictureCache.h"
#include "support/FakePlayQuizScreen.h"
#include "support/FakePlaybackCategorySetter.h"
#include "support/FakePlaylistPurchaseManager.h"
#include "support/FakePowerupPackController.h"
#include "support/FakePreviousOpponentsScreen.h"
#include "support/FakeProfileController.h"
#include "support/FakePvPController.h"
#include "support/FakeQuizController.h"
#include "support/FakeScreenChangeSource.h"
#include "support/FakeScreenManager.h"
#include "support/FakeScrollController.h"
#include "support/FakeSettingsController.h"
#include "support/FakeShareController.h"
#include "support/FakeShopController.h"
#include "support/FakeSound.h"
#include "support/FakeSoundManager.h"
#include "support/FakeSpecialEventScreenController.h"
#include "support/FakeStageText.h"
#include "support/FakeSuggestedOpponentService.h"
#include "support/FakeToastStatus.h"
#include "support/FakeTranslationManager.h"
#include "support/FakeUSAConsentPopUp.h"
#include "support/FakeUserFlagsAccess.h"
#include "support/FakeVipTimeUIManager.h"
#include "support/FakeWeeklyTournamentController.h"
#include "support/RecordingPopup.h"
#include "support/RecordingScreen.h"

namespace qx::test {

// Empties the slot only while it still points at this fake. If fake A is installed, then fake B
// takes its place and A dies afterwards, B stays installed; an install(nullptr) without the test
// would take B away.
FakeAchievementController::~FakeAchievementController() {
    if (IAchievementController::installed() == this) IAchievementController::install(nullptr);
}

// The slot does not keep the fake alive: installed() gives a plain pointer. Left in place, it
// would dangle, and the next test that asks for the installed object would reach a destroyed one.
FakeBestMatchesClockUIManager::~FakeBestMatchesClockUIManager() {
    if (IBestMatchesClockUIManager::installed() == this) IBestMatchesClockUIManager::install(nullptr);
}

// The body runs before the fake's own members and bases are destroyed, so the slot is emptied
// while they are still whole.
FakeBotService::~FakeBotService() {
    if (IBotService::installed() == this) IBotService::install(nullptr);
}

FakeCarouselController::~FakeCarouselController() {
    if (ICarouselController::installed() == this) ICarouselController::install(nullptr);
}

// Touches no slot, so the default is enough. It must stay out of the class: written as "= default"
// inside the header it would be inline, and would no longer tie the vtable to this object.
FakeCarouselSlide::~FakeCarouselSlide() = default;

FakeChatController::~FakeChatController() {
    if (IChatController::installed() == this) IChatController::install(nullptr);
}

// Looks at the slot of its own interface alone, so the order in which fakes of different
// interfaces die makes no difference to what stays installed.
FakeCurrencyManager::~FakeCurrencyManager() {
    if (ICurrencyManager::installed() == this) ICurrencyManager::install(nullptr);
}

FakeDailyBonusController::~FakeDailyBonusController() {
    if (IDailyBonusController::installed() == this) IDailyBonusController::install(nullptr);
}

FakeDataInputStream::~FakeDataInputStream() = default;

// A fake that was never installed, or has been replaced already, fails the test and changes
// nothing, so a test may make one without installing it.
FakeDeepLinkingController::~FakeDeepLinkingController() {
    if (IDeepLinkingController::installed() == this) IDeepLinkingController::install(nullptr);
}

FakeDeviceConsentManager::~FakeDeviceConsentManager() {
    if (IDeviceConsentManager::installed() == this) IDeviceConsentManager::install(nullptr);
}

// Destructors are noexcept unless declared otherwise, so an exception leaving install(nullptr)
// would end the program instead of failing one test.
FakeExperimentManager::~FakeExperimentManager() {
    if (IExperimentManager::installed() == this) IExperimentManager::install(nullptr);
}

FakeFacebookUserService::~FakeFacebookUserService() {
    if (IFacebookUserService::installed() == this) IFacebookUserService::install(nullptr);
}

FakeFontManager::~FakeFontManager() {
    if (IFontManager::installed() == this) IFontManager::install(nullptr);
}

FakeFourthSlotRecoController::~FakeFourthSlotRecoController() {
    if (IFourthSlotRecoController::installed() == this) IFourthSlotRecoController::install(nullptr);
}

// The comparison converts this to the pointer type the slot holds. It therefore stays right when
// the interface is not the fake's first base and sits at another address inside the object.
FakeGDPRConsentPopUp::~FakeGDPRConsentPopUp() {
    if (IGDPRConsentPopUp::installed() == this) IGDPRConsentPopUp::install(nullptr);
}

FakeGameHost::~FakeGameHost() {
    if (IGameHost::installed() == this) IGameHost::install(nullptr);
}

FakeGlobalPackController::~FakeGlobalPackController() {
    if (IGlobalPackController::installed() == this) IGlobalPackController::install(nullptr);
}

FakeInterstitialController::~FakeInterstitialController() {
    if (IInterstitialController::installed() == this) IInterstitialController::install(nullptr);
}

// A fake with static storage would reach this only at program exit, and would stay installed for
// each test until then; one owned by a fixture gives the slot back between tests.
FakeInterstitialManager::~FakeInterstitialManager() {
    if (IInterstitialManager::installed() == this) IInterstitialManager::install(nullptr);
}

FakeMasteryManager::~FakeMasteryManager() {
    if (IMasteryManager::installed() == this) IMasteryManager::install(nullptr);
}

FakeMessageBubble::~FakeMessageBubble() = default;

FakeMusicShopController::~FakeMusicShopController() {
    if (IMusicShopController::installed() == this) IMusicShopController::install(nullptr);
}

FakePackSaleController::~FakePackSaleController() {
    if (IPackSaleController::installed() == this) IPackSaleController::install(nullptr);
}

// Both calls are found through the class itself instead of a named interface, but the rule is the
// same: a factory that has been replaced leaves its successor in place.
FakePartyBadgeViewFactory::~FakePartyBadgeViewFactory() {
    if (installed() == this) install(nullptr);
}

FakePartyHeaderView::~FakePartyHeaderView() = default;

// The pointer guarded here is last, not an installed slot. It is cleared only when it points at
// this popup, so when an older popup dies after a newer one was stored there, the newer one can
// still be reached.
FakePartyLevelRewardPopup::~FakePartyLevelRewardPopup() {
    if (last == this) last = nullptr;
}

FakePartyManager::~FakePartyManager() {
    if (IPartyManager::installed() == this) IPartyManager::install(nullptr);
}

// This class, like the others declared with an out-of-line destructor, needs exactly one
// definition in the program. Without it a test using the class fails to link, and a second one in
// a test breaks the one-definition rule.
FakePartyGameplayView::~FakePartyGameplayView() = default;

FakePostgameView::~FakePostgameView() = default;

FakePartyRoundScreen::~FakePartyRoundScreen() = default;

FakePartyService::~FakePartyService() {
    if (IPartyService::installed() == this) IPartyService::install(nullptr);
}

FakePictureCache::~FakePictureCache() {
    if (IPictureCache::installed() == this) IPictureCache::install(nullptr);
}

FakePlayQuizScreen::~FakePlayQuizScreen() = default;

FakePlaybackCategorySetter::~FakePlaybackCategorySetter() = default;

FakePlaylistPurchaseManager::~FakePlaylistPurchaseManager() {
    if (IPlaylistPurchaseManager::installed() == this) IPlaylistPurchaseManager::install(nullptr);
}

FakePowerupPackController::~FakePowerupPackController() {
    if (IPowerupPackController::installed() == this) IPowerupPackController::install(nullptr);
}

FakePreviousOpponentsScreen::~FakePreviousOpponentsScreen() = default;

// A new fake of this kind needs its header included above and its destructor defined here with the
// same test, or its slot would outlive it.
FakeProfileController::~FakeProfileController() {
    if (IProfileController::installed() == this) IProfileController::install(nullptr);
}

FakePvPController::~FakePvPController() {
    if (IPvPController::installed() == this) IPvPController::install(nullptr);
}

FakeQuizController::~FakeQuizController() {
    if (IQuizController::installed() == this) IQuizController::install(nullptr);
}

// With GCC and Clang the vtable goes with the first virtual function that is neither pure nor
// inline. Declaring another such function ahead of the destructor in the class would move the
// vtable to wherever that function is defined.
FakeScreenChangeSource::~FakeScreenChangeSource() = default;

FakeScreenManager::~FakeScreenManager() = default;

FakeScrollController::~FakeScrollController() = default;

FakeSettingsController::~FakeSettingsController() = default;

FakeShareController::~FakeShareController() {
    if (IShareController::installed() == this) IShareController::install(nullptr);
}

FakeShopController::~FakeShopController() {
    if (IShopController::installed() == this) IShopController::install(nullptr);
}

FakeSound::~FakeSound() = default;

// The slot is a static of SongPlayerManager, the class the fake stands in for, and is released by
// the same rule as those of the interfaces.
FakeSongPlayerManager::~FakeSongPlayerManager() {
    if (SongPlayerManager::installed() == this) SongPlayerManager::install(nullptr);
}

// Releases nothing in its body; only the members and bases are destroyed.
FakeSoundManager::~FakeSoundManager() = default;

FakeSpecialEventScreenController::~FakeSpecialEventScreenController() {
    if (ISpecialEventScreenController::installed() == this) ISpecialEventScreenController::install(nullptr);
}

FakeStageText::~FakeStageText() = default;

FakeStageTextFactory::~FakeStageTextFactory() = default;

FakeSuggestedOpponentService::~FakeSuggestedOpponentService() {
    if (ISuggestedOpponentService::installed() == this) ISuggestedOpponentService::install(nullptr);
}

FakeToastStatus::~FakeToastStatus() {
    if (IToastStatus::installed() == this) IToastStatus::install(nullptr);
}

FakeTranslationManager::~FakeTranslationManager() = default;
FakeBadgeFactory::~FakeBadgeFactory() = default;

FakeUSAConsentPopUp::~FakeUSAConsentPopUp() {
    if (IUSAConsentPopUp::installed() == this) IUSAConsentPopUp::install(nullptr);
}

FakeUserFlagsAccess::~FakeUserFlagsAccess() = default;

FakeVipTimeUIManager::~FakeVipTimeUIManager() {
    if (IVipTimeUIManager::installed() == this) IVipTimeUIManager::install(nullptr);
}

FakeWeeklyTournamentController::~FakeWeeklyTournamentController() {
    if (IWeeklyTournamentController::installed() == this) IWeeklyTournamentController::install(nullptr);
}

RecordingPopup::~RecordingPopup() = default;

RecordingEntryScreen::~RecordingEntryScreen() = default;

RecordingScreen::~RecordingScreen() = default;

RecordingShopPopupController::~RecordingShopPopupController() = default;

}  // namespace qx::test
