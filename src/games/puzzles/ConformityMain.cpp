/*
 * Handles one round's candidates from their entry to the clearing of the wrong ones.
 * ConformityController starts MoveObjects as the main object slides in and calls HideFakes when
 * the following one is requested. Both walk _objects and tell the candidates apart by RightOne.
 */
#include "games/puzzles/ConformityMain.h"

#include <string>

#include "core/MasterAudioMiniController.h"
#include "engine/math.h"
#include "games/puzzles/PickableConformity.h"

namespace {
constexpr float kFlightSeconds = 2;
}  // namespace

const char* ConformityMain::TriggerFor(const std::string& name) {
    static const struct {
        const char* name;
        const char* trigger;
    } table[] = {{"clock", "Clock"}, {"pot", "Pot"}, {"lamp", "Lamp"}, {"vase", "Vase"}, {"fruits", "Fruits"}};
    for (const auto& row : table)
        if (name == row.name) return row.trigger;
    // The match is exact and case-sensitive, so "Clock" gives an empty trigger and HideFakes then
    // skips the animation.
    return "";
}

void ConformityMain::HideFakes() {
    const std::string trigger = TriggerFor(gameObject().name);
    if (!trigger.empty() && _anim) _anim->SetTrigger(trigger);
    for (engine::GameObject* o : _objects) {
        if (!o) continue;
        auto* candidate = o->Get<PickableConformity>();
        // Objects without a PickableConformity stay active, as does the right candidate.
        if (candidate && !candidate->RightOne) o->SetActive(false);
    }
}

engine::Routine ConformityMain::MoveObjects() {
    PlaySoundIfPresent(SoundNames::appearance);
    co_await engine::NextFrame();
    // The end test sits after the move, so the step that completes the easing is still applied to
    // the candidates.
    for (engine::Easing ease(kFlightSeconds);;) {
        const float f = ease.Step(world().time().deltaTime);
        for (size_t i = 0; i < _objects.size(); ++i) {
            engine::GameObject* o = _objects[i];
            if (!o) continue;
            // A candidate without a slot stays where it is but can still become set below.
            if (i < _targets.size() && _targets[i]) o->SetPosition(engine::ApproachXY(o->Position(), _targets[i]->Position(), f));
            // Only the right candidate ever becomes eligible for the hint.
            if (auto* candidate = o->Get<PickableConformity>(); candidate && candidate->RightOne) candidate->IsSet = true;
        }
        if (ease.done()) break;
        co_await engine::NextFrame();
    }
}
