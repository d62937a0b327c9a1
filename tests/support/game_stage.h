// What every game test stands on: the audio facade (so sounds reach the recording mixer), a
// mini-game controller that never wins, and the shared score and hint state at their start values.
#pragma once

#include <gtest/gtest.h>

#include "core/MasterAudioMiniController.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "support/harness.h"

namespace testsupport {

class GameStage : public ::testing::Test {
protected:
    TestWorld t;
    MiniGameController* controller = nullptr;

    void SetUp() override {
        MiniGameController::Score = 0;
        Pickable::_t = 15;
        Pickable::_needTutor = false;
        t.Create("Audio").Add<MasterAudioMiniController>();
        controller = &t.Create("Controller").Add<MiniGameController>();
        controller->WinScore = 1000;  // the tests play past every batch and picture without winning
    }
};

}  // namespace testsupport
