// The destructors of the test doubles, defined here once: each is its class's first out-of-line
// virtual function, so the class's vtable and inline virtual functions are emitted in this object
// alone rather than in every test that makes one.
#include "support/FakeAttributionGameAccess.h"
#include "support/FakeCrashReportGameAccess.h"
#include "support/FakeTrackedModels.h"
#include "support/FakeTrackerGameAccess.h"
#include "support/FakeTrackingServerAccess.h"

namespace qx::test {

FakeAttributionGameAccess::~FakeAttributionGameAccess() = default;

FakeCrashReportGameAccess::~FakeCrashReportGameAccess() = default;

FakeTrackedUser::~FakeTrackedUser() = default;

FakeTrackedQuiz::~FakeTrackedQuiz() = default;

FakeTrackedPvPStatus::~FakeTrackedPvPStatus() = default;

FakeTrackedPlaylist::~FakeTrackedPlaylist() = default;

FakeTrackedPartyBadge::~FakeTrackedPartyBadge() = default;

FakeTrackedParty::~FakeTrackedParty() = default;

FakeTrackedSong::~FakeTrackedSong() = default;

FakeTrackedGenre::~FakeTrackedGenre() = default;

FakeTrackedQuestion::~FakeTrackedQuestion() = default;

FakeTrackedPartyPlaythrough::~FakeTrackedPartyPlaythrough() = default;

FakeTrackedPartyResource::~FakeTrackedPartyResource() = default;

FakeTrackedDailyBonusItem::~FakeTrackedDailyBonusItem() = default;

FakeAttributionDataProvider::~FakeAttributionDataProvider() = default;

FakeTrackedScreen::~FakeTrackedScreen() = default;

FakeTrackerGameAccess::~FakeTrackerGameAccess() = default;

FakeTrackingServerAccess::~FakeTrackingServerAccess() = default;

}  // namespace qx::test
