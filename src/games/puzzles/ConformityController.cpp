/*
 * Passes the main objects one by one through a shared rest point. OnStart brings in index 0, and
 * PickableConformity::NextStep asks for later ones with the score as index. Each MoveMain closes
 * the previous object, waits, then runs the slide and the candidates' flight side by side.
 */
#include "games/puzzles/ConformityController.h"

#include "core/MasterAudioMiniController.h"
#include "games/puzzles/ConformityMain.h"
#include "engine/math.h"

namespace {
constexpr float kSlideSeconds = 2;
}  // namespace

void ConformityController::OnStart() { StartRoutine(MoveMain(0, 0)); }

engine::Routine ConformityController::MoveMain(int32_t num, float delay) {
    const auto count = static_cast<int32_t>(_mainObj.size());
    // Closing comes before the wait: num = 1 closes _mainObj[0], while num = 0 has no predecessor.
    if (num > 0 && num - 1 < count && _mainObj[num - 1]) _mainObj[num - 1]->HideFakes();
    co_await engine::Wait{delay};
    PlaySoundIfPresent(SoundNames::box);
    if (num < 0 || num >= count || !_mainObj[num]) co_return;

    ConformityMain* main = _mainObj[num];
    engine::GameObject& obj = main->gameObject();
    // The object's own depth is written back on each step, so the target's z has no effect.
    const float z = obj.Position().z;
    // The candidates fly out beside the slide, run by this controller.
    main->StartRoutineOn(gameObject(), main->MoveObjects());

    for (engine::Easing ease(kSlideSeconds); !ease.done();) {
        const float f = ease.Step(world().time().deltaTime);
        if (_target) {
            engine::Vec3 p = engine::ApproachXY(obj.Position(), _target->Position(), f);
            obj.SetPosition({p.x, p.y, z});
        }
        co_await engine::NextFrame();
    }
}

void ConformityController::HideLast() {
    for (engine::GameObject* o : _lastFakes)
        if (o) o->SetActive(false);
}
