#pragma once

#include <memory>

#include "chat/ui/commentBox/MockupTextfield.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"

namespace qx {

class IStageText;

// A mock-up field whose text the platform's native input draws: black, size 35, left-aligned,
// multi-line with word wrap when made multi-line. Its native input is made at the first draw
// (from the installed input class) and lives until clear. While it waits for the stage, each
// time it is added to the display with an input, the input's auto-correction goes off, its
// auto-capitalisation to "none", and the field is drawn again.
class MockupStageTextfield : public MockupTextfield {
public:
    static constexpr int SIZE = 35;

    explicit MockupStageTextfield(bool multiline = false);
    ~MockupStageTextfield() override;

    // The native input; null before the first draw and after clear.
    const std::shared_ptr<IStageText>& stageText() const { return _stageText; }
    // Makes the input when missing, copies the text, colour, stage, alignment, font family and
    // size (times the current scale) to it, places its viewport and hides this field.
    void draw();
    // Covers the field's area on the stage (in whole pixels).
    virtual void refreshViewport();
    // Stops waiting for the stage, detaches and disposes the input, and forgets it.
    void clear();
    // Hide and show the input.
    void freeze();
    void unfreeze();
    bool isWaitingForStage() const { return _addedListener.connected(); }

protected:
    std::shared_ptr<IStageText> _stageText;
    double _currentScale = 1;

private:
    bool _multiline;
    Connection _addedListener;
    Lifetime _life;
};

}  // namespace qx
