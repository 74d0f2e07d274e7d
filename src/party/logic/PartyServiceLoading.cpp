// The party service's loading of the current parties and of the coming parties' summaries, the
// merge of a party list reply into the store, and the patches of the kept reply.

#include "app/config/GameConstants.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/log/VonoLogger.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSignalQueue.h"
#include "opponents/ICurrencyManager.h"
#include "party/badges/BadgeConfig.h"
#include "party/logic/Party.h"
#include "party/logic/PartyService.h"
#include "server/ICarouselController.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerError.h"
#include "shop/OffersProxy.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"

namespace qx {

// Brings party data from the server into the store and tells listeners when it has changed. A load
// runs from getParties past the collect in progress and the badge metadata to the kept reply
// object, which calls getPartiesFromServer when it needs a fresh answer; processParties then
// merges the reply and returns the stored parties. Mobile builds also load summaries after a
// successful fetch. Callbacks that wait on a future or a reply and use the service check a
// lifetime guard first, because the service may be gone by then.
void PartyService::init() { VonoLogger::traceLevel = VonoLogger::INFO; }

FuturePtr PartyService::getParties() {
    auto result = std::make_shared<TriggerFuture>();
    Guard alive = _lifetime.guard();
    // The load waits for the collect in progress to finish. If that collect failed, its error is
    // passed on and no party load is started.
    _collectInProgress->onResult([this, alive, result](const Either& collect) {
        if (alive.expired()) return;
        if (collect.isLeft()) {
            result->fail(collect.getLeft());
            return;
        }
        doGetPartiesCallWithCache(result);
    });
    return result;
}

void PartyService::doGetPartiesCallWithCache(const TriggerFuturePtr& result) {
    // The flag is read before it is set, so the first call passes false and asks for a fresh
    // reply, while later calls pass true. It is set before the metadata wait, so a second call
    // made during that wait already counts as a later one.
    const bool useCache = _initialRefresh;
    _initialRefresh = true;
    // Parties are merged once the badge colours and hidden marks are known.
    Guard alive = _lifetime.guard();
    BadgeConfig::processedMetadata()->onSuccess([this, alive, useCache, result] {
        if (!alive.expired()) loadParties(useCache, result);
    });
}

void PartyService::loadParties(bool useCache, const TriggerFuturePtr& result) {
    Guard alive = _lifetime.guard();
    _getPartiesResponse.getData(
        [this, alive](const Value& data, CachedServerResponse::Callback onSuccess, CachedServerResponse::Callback onError) {
            if (alive.expired()) return;
            getPartiesFromServer(data, std::move(onSuccess), std::move(onError));
        },
        Value::object(), useCache,
        [this, alive, result](const Value& reply) {
            if (alive.expired()) return;
            // The future completes with the list of stored parties after the merge, not with the
            // raw reply. The result may be null, in which case the merge still takes place.
            Value parties = processParties(reply);
            if (result) result->complete(parties);
        },
        [result](const Value& error) {
            if (result) result->fail(error);
        });
}

void PartyService::getPartiesFromServer(const Value&, CachedServerResponse::Callback onSuccess,
                                        CachedServerResponse::Callback onError) {
    Value params = Value::object({{"currency", ICurrencyManager::currentLocalCurrency()},
                                  {"deviceType", OffersProxy::getDeviceTypeForOffers()}});
    DurationLogPtr duration = DurationTracker::instance().startDurationTracking(DurationType::LOAD_PARTY_HOME);
    VonoServerRequestPtr request = QXVonoServerRequest::call(std::string(GET_PARTIES_PATH), params);
    // Kept so that reloadInNewLanguage can wait for this fetch before it starts another.
    _getPartiesInProgress = request;
    Guard alive = _lifetime.guard();
    request->onResult([this, alive, duration, onSuccess = std::move(onSuccess), onError = std::move(onError)](
                          const Either& outcome) {
        if (alive.expired()) return;
        // A completed future takes the request's place on success and failure alike, so later
        // waiters are not tied to a finished request.
        _getPartiesInProgress = Future::completed();
        if (outcome.isLeft()) {
            duration->completeWithFailureGeneral();
            Logger::warn("Error getting live events: " + ServerError::textOf(outcome.getLeft()));
            if (onError) onError(outcome.getLeft());
            return;
        }
        duration->completeWithSuccess();
        // The carousel update and the summary request are both started before onSuccess hands the
        // reply on to be merged, so neither can count on the new parties being in the store yet.
        if (auto* carousel = ICarouselController::installed()) carousel->updateCarouselViewsForParties();
        if (GameConstants::isMobile) getPartySummaries();
        if (onSuccess) onSuccess(outcome.getRight());
    });
}

void PartyService::getPartySummaries() {
    if (!GameConstants::isMobile) return;
    // Read before getData, because the fetch itself can change the answer. It decides whether
    // partySummariesUpdated is dispatched: summaries served from the kept reply are merged again
    // but not announced.
    const bool refreshed = _partySummaryResponse.shouldMakeServerCall();
    Guard alive = _lifetime.guard();
    _partySummaryResponse.getData(
        [](const Value&, CachedServerResponse::Callback onSuccess, CachedServerResponse::Callback onError) {
            QXVonoServerRequest::call(std::string(PARTY_SUMMARY_PATH))
                ->onSuccess([onSuccess](const Value& reply) {
                    if (onSuccess) onSuccess(reply);
                })
                ->onError([onError](const Value& error) {
                    if (onError) onError(error);
                });
        },
        Value::object(), true,
        [this, alive, refreshed](const Value& reply) {
            if (alive.expired()) return;
            // If "shortEvent" is not an object, no summary is changed, yet the signal queue is
            // still released below.
            if (const ValueObject* summaries = reply.get("shortEvent").asObject())
                for (const auto& [id, summary] : *summaries) processPartySummary(id, summary);
            Vono::signalQueue().releaseSignalDispatchQueue();
            if (refreshed) partySummariesUpdated.dispatch();
        },
        [](const Value& error) {
            Logger::customError(ErrorType::ERROR_SERVER_REQUEST_GENERAL,
                                "onPartySummaryError:" + ServerError::textOf(error));
        });
}

// An existing summary is updated in place, so those holding the shared pointer see the new data.
// Data that is not an object leaves its fields alone, but the summary is still stored, even a
// newly made one.
void PartyService::processPartySummary(const std::string& id, const Value& data) {
    PartySummaryPtr summary = Vono::store().getModel<PartySummary>(id);
    if (!summary) summary = std::make_shared<PartySummary>(id);
    if (data.isObject()) summary->updateWithObject(data);
    Vono::store().updateModel(summary);
}

Value PartyService::processParties(const Value& reply) {
    // 1. The offer replaces the kept one only when a different one came.
    if (PartyPackOfferPtr offer = processCurrentOffer(reply); offer && !PartyPackOffer::equals(offer, _currentOffer))
        _currentOffer = offer;

    // 2 and 3. Merge the listed parties, then drop the stored ones that are gone, ended unplayed
    // or complete without a reward. A reply without a party list changes no party.
    if (const ValueObject* listed = reply.get("event").asObject()) {
        // Holds the ids found in this reply. With parties 1, 2 and 3 stored and a reply listing 2
        // and 3, party 1 is missing from it and is removed below; 2 and 3 stay unless one of the
        // other two cases applies.
        std::vector<std::string> merged;
        for (const auto& [id, data] : *listed)
            if (processParty(id, data)) merged.push_back(id);
        for (const PartyPtr& party : Vono::store().getModelsOfType<Party>()) {
            if (std::find(merged.begin(), merged.end(), party->id()) == merged.end()) {
                removeParty(party);
            } else if (party->isEnded() && party->myRank() == -1) {
                // Unlike a party that merely dropped out of the list, one the server still lists
                // is also collected, by id, after its local removal.
                removeParty(party);
                sendCollectIgnoringReply(party->id());
            } else if (party->isComplete() && party->shouldClaimReward() && !party->getMyRewardResult().hasResources()) {
                Logger::warn("Party ended and I have no reward - must be misconfigured",
                             "partyId=" + party->id() + ", name=" + party->name());
                removeParty(party);
                sendCollectIgnoringReply(party->id());
            }
        }
    } else {
        Logger::warn("[PartyService.processParties]", "a party list reply without \"event\": no party merged or removed");
    }

    // 4 to 9.
    checkForStoredFinishedQuiz();
    updateUserResources(reply, false);
    Vono::signalQueue().releaseSignalDispatchQueue();
    // Checked after the merge and the removals, since those may have taken away the party the
    // preloaded quiz belongs to.
    if (quizPreloaderPartyIsGone()) clearQuizPreloader();
    // Dispatched after the merge, removals and resource update, so listeners that read the store
    // find the finished state.
    partiesUpdated.dispatch();
    return partiesAsValue();
}

PartyPtr PartyService::processParty(const std::string& id, const Value& data) {
    PartyPtr party = Vono::store().getModel<Party>(id);
    if (!party) party = std::make_shared<Party>(id);
    // Must come before the summary is built, which reads its times, badge and name from the party.
    party->updateWithObject(data);
    // A party without a summary gets one made from its own fields. An existing summary is left as
    // it is, so data from the summary request is not overwritten here.
    if (!Vono::store().getModel<PartySummary>(id))
        processPartySummary(id, Value::object({{"startTime", party->startTime()},
                                               {"endTime", party->endTime()},
                                               {"badgeId", party->badgeId()},
                                               {"name", party->name()}}));
    Vono::store().updateModel(party, true);
    return party;
}

void PartyService::removeParty(const PartyPtr& party) {
    if (!party) return;
    Vono::store().removeModel(vono_sdk, party);
    _getPartiesResponse.updateCache([&](Value& kept) {
        Value listed = kept.get("event");
        if (listed.isObject()) listed.remove(party->id());
    });
}

void PartyService::sendCollectIgnoringReply(const std::string& partyId) {
    QXVonoServerRequest::call(std::string(COLLECT_PATH), Value::object({{"eventId", partyId}}));
}

void PartyService::purgeNonPlayedGames() {
    // Parties in which the player holds no rank leave the store directly. The whole kept reply is
    // purged afterwards, so there is no need to edit it party by party through removeParty.
    for (const PartyPtr& party : Vono::store().getModelsOfType<Party>())
        if (party->myRank() == -1) Vono::store().removeModel(vono_sdk, party);
    _getPartiesResponse.purge();
}

// Drops just the two kept replies; the parties and summaries in the store stay until a later load
// merges over them.
void PartyService::purgeKeptReplies() {
    _getPartiesResponse.purge();
    _partySummaryResponse.purge();
}

void PartyService::reloadInNewLanguage() {
    // A fetch on its way may have been answered in the old language: the new one follows it.
    Guard alive = _lifetime.guard();
    // onResult runs after success and failure alike, so a failed fetch does not block the reload.
    // The purge has to come before getParties, which would otherwise ask for the kept reply with
    // the old texts.
    _getPartiesInProgress->onResult([this, alive](const Either&) {
        if (alive.expired()) return;
        purgeKeptReplies();
        getParties();
    });
}

void PartyService::clear() {
    _levelRewardToClaim.reset();
    gotLevelReward.removeAll();
    // A fresh future replaces the old one, so code that asks from now on waits for the next
    // initialisation. Those already holding the old object keep it.
    _myDataInitialized = std::make_shared<TriggerFuture>();
    // Listeners are dropped here and must be added again to hear of later updates.
    partiesUpdated.removeAll();
    _getPartiesResponse.purge();
    _partySummaryResponse.purge();
    clearQuizPreloader();
}

void PartyService::patchKeptBalance(std::string_view key, const Value& value) {
    _getPartiesResponse.updateCache([&](Value& kept) {
        // Only a balance the kept reply already holds is changed. processParties passes the reply
        // to updateUserResources, so an unpatched one would bring back an old amount: with 100
        // coins kept and 70 now owned, a load from the kept reply would hand over 100.
        if (kept.has(key)) kept.set(key, value);
    });
}

void PartyService::updateCoinBalanceCache(int value) { patchKeptBalance("coins", value); }

void PartyService::updatePowerupBalanceCache(int value) { patchKeptBalance("powerUps", value); }

void PartyService::updateTicketBalanceCache(int value) { patchKeptBalance("tickets", value); }

Value PartyService::partiesAsValue() {
    Value::List list;
    // The list follows the store's order; callers that need the party order must use the sorted
    // lists.
    for (const PartyPtr& party : Vono::store().getModelsOfType<Party>()) list.emplace_back(party);
    return Value::list(std::move(list));
}

}  // namespace qx
