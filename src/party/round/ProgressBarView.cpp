/*
 * Walks one current record through the row as questions pass, tweening between home positions that
 * the constructor measures once. A fresh round needs reset and then updateProgressBar(0); a
 * resumed one needs showPreviousAnswers first and then updateProgressBar with the number of
 * answers given. Within a question, onAnswerDown squashes the current record and its completion
 * calls showAnswer to open it again, while the ring stays until onAnswerUp or the next question.
 * The tweens carry the guard of _life, which dispose ends because their callbacks hold a bare
 * pointer to this object.
 */
#include "party/round/ProgressBarView.h"

#include <string>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "party/logic/PartyViewTextUtils.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"

namespace qx {

ProgressBarView::ProgressBarView(MovieClipPtr bar, double moveDistance) : _bar(std::move(bar)), _moveDistance(moveDistance) {
    // The ring is made before the check for a bar, so updateSongProgress and setSpeedsterRatio
    // have one to write to even without a bar.
    _ring = std::make_shared<PieTimerGraphic>(RING_SIZE, 0);
    _ring->setName("ring");
    _ring->setProgress(0);
    if (!_bar) return;
    for (int i = 0; i < RECORD_COUNT; ++i)
        _records[static_cast<std::size_t>(i)] = _bar->getDescendantAs<MovieClip>("record" + std::to_string(i));
    if (DeviceUtil::isTablet()) {
        // Runs left to right because a record is placed from its already moved neighbour. If that
        // one ends at 200 and this one's drawn edge is at 215, x grows by 200 + 30 - 215 = 15,
        // leaving a gap of 30.
        for (int i = 1; i < RECORD_COUNT; ++i) {
            const auto& before = _records[static_cast<std::size_t>(i - 1)];
            const auto& record = _records[static_cast<std::size_t>(i)];
            if (!before || !record) continue;
            const Rectangle previous = before->getBounds(_bar.get());
            const Rectangle own = record->getBounds(_bar.get());
            record->setX(record->x() + (previous.x + previous.width + TABLET_RECORD_GAP) - own.x);
        }
        _bar->setScaleX(_bar->scaleX() * TABLET_SCALE);
        _bar->setScaleY(_bar->scaleY() * TABLET_SCALE);
        // Comes after the scaling, since centredX reads the bar's scale and drawn width.
        _bar->setX(centredX());
    }
    // Homes are taken after the tablet spacing, so later moves and reset keep the wider gaps.
    for (int i = 0; i < RECORD_COUNT; ++i) {
        const auto& record = _records[static_cast<std::size_t>(i)];
        if (!record) continue;
        _homeX[static_cast<std::size_t>(i)] = record->x();
        if (auto disc = record->getDescendantAs<MovieClip>("spinningRecord")) disc->stop();
    }
    // Record 0 sets the normal scale for the whole row; the enlarged one is 1.27 times that.
    if (_records[0]) _normalScale = _records[0]->scaleX();
    _enlargedScale = _normalScale * ENLARGED_FACTOR;
    _barHomeX = _bar->x();
}

ProgressBarView::~ProgressBarView() { dispose(); }

MovieClipPtr ProgressBarView::record(int index) const {
    return index >= 0 && index < RECORD_COUNT ? _records[static_cast<std::size_t>(index)] : nullptr;
}

// Works in a 640-unit layout centred on the stage. With a stage of 800 units, a bar 600 wide and a
// left edge of 10, x is -80 + 100 - 10 = 10.
double ProgressBarView::centredX() const {
    const double stageUnits = UIUtils::stageWidth() / UIUtils::scaleRatio;
    // The row's drawn left edge, which lies right of the bar's origin.
    const double left = _bar->getBounds(_bar.get()).x * _bar->scaleX();
    return -(stageUnits - 640) * 0.5 + (stageUnits - _bar->width()) / 2 - left;
}

void ProgressBarView::stopSpin() {
    // Stopping the repetition, then the spin itself; a spin already gone is fine.
    _spin.kill();
    _spin = Tween();
}

void ProgressBarView::removeRing() { UIUtils::removeFromParent(_ring); }

void ProgressBarView::reset() {
    if (!_bar) return;
    _bar->setX(_barHomeX);
    // The running tweens are killed before scale and x are written, otherwise a move still under
    // way would overwrite them.
    if (_currentRecord) {
        Tween::killTweensOf(_currentRecord);
        _currentRecord->setScaleX(_normalScale);
        _currentRecord->setScaleY(_normalScale);
        _currentRecord.reset();
    }
    removeRing();
    stopSpin();
    for (int i = 0; i < RECORD_COUNT; ++i) {
        const auto& record = _records[static_cast<std::size_t>(i)];
        if (!record) continue;
        Tween::killTweensOf(record);
        record->setX(_homeX[static_cast<std::size_t>(i)]);
        record->gotoAndStop(std::string_view(LABEL_RECORD));
    }
}

namespace {

// A record's answer time, shrunk to fit the record (a longer language's unit).
void writeTime(const std::shared_ptr<TextField>& score, const PartyAnswer& answer) {
    score->setText(PartyViewTextUtils::getAnswerTimeText(answer.time()));
    UIUtils::autosize(score);
}

}  // namespace

// Places records at once, without tweens. With three answers, records 0 to 2 stand left of home
// and 3 to 9 right of it, which is where updateProgressBar(3) expects them. An empty list leaves
// the row at home, ready for updateProgressBar(0).
void ProgressBarView::showPreviousAnswers(const std::vector<PartyAnswer>& answers) {
    if (answers.empty()) return;
    for (int i = 0; i < RECORD_COUNT; ++i) {
        const auto& record = _records[static_cast<std::size_t>(i)];
        if (!record) continue;
        const double home = _homeX[static_cast<std::size_t>(i)];
        if (i < static_cast<int>(answers.size())) {
            const PartyAnswer& answer = answers[static_cast<std::size_t>(i)];
            if (answer.isRight()) {
                record->gotoAndStop(std::string_view(LABEL_CORRECT));
                if (auto score = record->getDescendantAs<TextField>("score")) writeTime(score, answer);
            } else {
                record->gotoAndStop(std::string_view(LABEL_INCORRECT));
            }
            record->setScaleX(_normalScale);
            record->setScaleY(_normalScale);
            record->setX(home - _moveDistance);
        } else {
            record->setX(home + _moveDistance);
        }
    }
}

void ProgressBarView::updateProgressBar(int index) {
    if (!_bar) return;
    stopSpin();
    removeRing();
    // The first question opens the gap by moving records 1 to 9 right from where they stand, so
    // they must be at home beforehand; a second call without reset would shift them further.
    if (index == 0) {
        for (int i = 1; i < RECORD_COUNT; ++i)
            if (const auto& record = _records[static_cast<std::size_t>(i)])
                Tween::to(record, MOVE_TIME, {{"x", record->x() + _moveDistance}}, {.owner = _life.guard()});
    } else if (_currentRecord) {
        _currentRecord->setRotation(0);
        if (_currentRecord->currentFrameLabel() == LABEL_CORRECT_TIME || _currentRecord->currentLabel() == LABEL_CORRECT_TIME) {
            // The text is read before the frame changes and written to the field found afterwards,
            // because the new frame may hold a different score field.
            auto score = _currentRecord->getDescendantAs<TextField>("score");
            const std::string kept = score ? score->text() : std::string();
            _currentRecord->gotoAndStop(std::string_view(LABEL_CORRECT));
            if (auto field = _currentRecord->getDescendantAs<TextField>("score")) field->setText(kept);
        }
        // The finished record is taken to be the one before index: for index 3 it goes to the home
        // of record 2, less the move distance. An index outside that range falls back to the
        // record's present x.
        const double target = index - 1 >= 0 && index - 1 < RECORD_COUNT ? _homeX[static_cast<std::size_t>(index - 1)] : _currentRecord->x();
        Tween::to(_currentRecord, MOVE_TIME, {{"x", target - _moveDistance}, {"scaleX", _normalScale}, {"scaleY", _normalScale}},
                  {.owner = _life.guard()});
    }
    _currentRecord = record(index);
    if (!_currentRecord) return;
    _ring->setProgress(1);
    // Child index 0 puts the ring behind the record's own artwork.
    _currentRecord->addChildAt(_ring, 0);
    if (auto disc = _currentRecord->getDescendantAs<MovieClip>("spinningRecord")) {
        disc->setRotation(0);
        _spin = Tween::to(disc, 1, {{"rotation", 360}}, {.ease = "linear", .repeat = -1, .owner = _life.guard()});
    }
    Tween::to(_currentRecord, MOVE_TIME,
              {{"x", _homeX[static_cast<std::size_t>(index)]}, {"scaleX", _enlargedScale}, {"scaleY", _enlargedScale}},
              {.owner = _life.guard()});
}

void ProgressBarView::onAnswerDown(const PartyAnswer& answer) {
    stopSpin();
    if (!_currentRecord) return;
    std::weak_ptr<MovieClip> weak = _currentRecord;
    // First half of a flip: the record narrows to nothing, so the frame change in showAnswer
    // happens unseen. The callback holds the record weakly and its own copy of the answer.
    Tween::to(_currentRecord, MOVE_TIME, {{"scaleX", 0}}, {.owner = _life.guard(), .onComplete = [this, weak, answer] {
                  if (auto record = weak.lock()) showAnswer(record, answer);
              }});
}

void ProgressBarView::showAnswer(const MovieClipPtr& record, const PartyAnswer& answer) {
    if (!record) return;
    if (answer.isRight()) {
        record->gotoAndStop(std::string_view(LABEL_CORRECT_TIME));
        if (auto score = record->getDescendantAs<TextField>("score")) writeTime(score, answer);
    } else {
        record->gotoAndStop(std::string_view(LABEL_INCORRECT));
    }
    // Height is set at once while width grows from its present value, which is 0 after
    // onAnswerDown. Both halves together last 0.3 seconds.
    record->setScaleY(_enlargedScale);
    Tween::to(record, MOVE_TIME, {{"scaleX", _enlargedScale}}, {.owner = _life.guard()});
}

void ProgressBarView::onAnswerUp() { removeRing(); }

void ProgressBarView::updateSongProgress(double progress) { _ring->setProgress(progress); }

void ProgressBarView::setSpeedsterRatio(double ratio) { _ring->setPowerupRatio(ratio); }

void ProgressBarView::reposition() {
    if (!_bar) return;
    // The new centre also becomes the home x, so a later reset does not bring back the old
    // position.
    _bar->setX(centredX());
    _barHomeX = _bar->x();
}

void ProgressBarView::dispose() {
    stopSpin();
    _life.end();
    removeRing();
}

}  // namespace qx
