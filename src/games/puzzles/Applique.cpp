#include "games/puzzles/Applique.h"

#include "core/MasterAudioMiniController.h"
#include "games/puzzles/AppliqueController.h"
#include "games/puzzles/AppliquePiece.h"

namespace {
constexpr float kSplitHold = 7.5f;
constexpr float kBeforeVanish = 2.5f;
constexpr float kVanishSeconds = 1;
}  // namespace

void Applique::OnStart() { StartRoutine(ShowApplique(kSplitHold)); }

engine::Routine Applique::ShowApplique(float delay) {
    if (_anim) _anim->SetTrigger("Split");
    co_await engine::Wait{delay};
    for (AppliquePiece* p : _pieces)
        if (p) p->IsSet = true;
    // From here on the pieces are the child's: the animation no longer poses them.
    if (_anim) _anim->enabled = false;
}

engine::Routine Applique::HideApplique(int32_t num) {
    co_await engine::Wait{kBeforeVanish};
    PlaySoundIfPresent(SoundNames::bubbleeffectcreate);
    float elapsed = 0;
    for (;;) {
        co_await engine::EndOfFrame();
        const float dt = world().time().deltaTime;
        for (engine::SpriteRenderer* r : _parts) {
            elapsed += dt;
            if (r) r->color.a = 0;
        }
        // A picture without parts would otherwise never hand over to the next one.
        if (_parts.empty()) elapsed += dt;
        if (elapsed >= kVanishSeconds) break;
    }
    if (_appliqueController) _appliqueController->ActivateApplique(num);
}
