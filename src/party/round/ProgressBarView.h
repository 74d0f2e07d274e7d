#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "party/logic/PartyAnswer.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"
#include "quiz/screen/PieTimerGraphic.h"

namespace qx {

// The row of ten records of the question phase, one per question: the current one enlarged at
// its home with its disc spinning and the clip-time ring behind it; answered records 10 units
// left of home showing right (with the time) or wrong; the rest 10 units right.
class ProgressBarView {
public:
    static constexpr int RECORD_COUNT = 10;
    static constexpr double ENLARGED_FACTOR = 1.27;
    static constexpr double DEFAULT_MOVE_DISTANCE = 10;
    static constexpr double RING_SIZE = 278;
    static constexpr double MOVE_TIME = 0.15;
    static constexpr double TABLET_RECORD_GAP = 30;
    static constexpr double TABLET_SCALE = 1.5;
    static constexpr const char* LABEL_RECORD = "record";
    static constexpr const char* LABEL_CORRECT = "correct";
    static constexpr const char* LABEL_INCORRECT = "incorrect";
    static constexpr const char* LABEL_CORRECT_TIME = "correctTime";

    explicit ProgressBarView(MovieClipPtr bar, double moveDistance = DEFAULT_MOVE_DISTANCE);
    ~ProgressBarView();
    ProgressBarView(const ProgressBarView&) = delete;
    ProgressBarView& operator=(const ProgressBarView&) = delete;

    // Everything back to the start: every record unplayed at normal size, no current record.
    void reset();
    // Marks the answers of a resumed round on records 0 to n - 1 and shifts the rest right.
    void showPreviousAnswers(const std::vector<PartyAnswer>& answers);
    // Question index is ready: the previous record joins the row, this one becomes current.
    void updateProgressBar(int index);
    // Flips the current record to the result of the answer taken at finger-down.
    void onAnswerDown(const PartyAnswer& answer);
    void showAnswer(const MovieClipPtr& record, const PartyAnswer& answer);
    // Removes the ring.
    void onAnswerUp();
    // The ring: 1 with the whole answer time left, 0 with none.
    void updateSongProgress(double progress);
    void setSpeedsterRatio(double ratio);
    // Centres the bar on the stage and takes that as its home x.
    void reposition();
    // Stops every animation of the bar.
    void dispose();

    const MovieClipPtr& sprite() const { return _bar; }
    MovieClipPtr record(int index) const;
    double homeX(int index) const { return _homeX[static_cast<std::size_t>(index)]; }
    double barHomeX() const { return _barHomeX; }
    double normalScale() const { return _normalScale; }
    double enlargedScale() const { return _enlargedScale; }
    const MovieClipPtr& currentRecord() const { return _currentRecord; }
    const PieTimerGraphicPtr& ring() const { return _ring; }
    bool spinning() const { return _spin.isActive(); }

private:
    void stopSpin();
    void removeRing();
    double centredX() const;

    MovieClipPtr _bar;
    std::array<MovieClipPtr, RECORD_COUNT> _records{};
    std::array<double, RECORD_COUNT> _homeX{};
    double _barHomeX = 0;
    double _moveDistance;
    double _normalScale = 1;
    double _enlargedScale = ENLARGED_FACTOR;
    PieTimerGraphicPtr _ring;
    MovieClipPtr _currentRecord;
    Tween _spin;
    Lifetime _life;
};

}  // namespace qx
