/*
 * Runs the bubble opening as a routine from scene start and passes scene loads on to the world.
 */
#include "games/household/FoodGameController.h"

void FoodGameController::OnStart() { StartRoutine(FirstLaunch()); }

void FoodGameController::LoadScene(int num) { world().LoadScene(num); }

engine::Routine FoodGameController::FirstLaunch() {
    for (size_t i = 0; i < _animBubbles.size(); ++i) {
        // An empty entry still costs its second, so entry 2 opens two seconds in either way.
        if (auto* anim = _animBubbles[i]) anim->SetTrigger("On");
        co_await engine::Wait{1};
    }
}
