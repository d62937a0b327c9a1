/*
 * Turns one long, still press into a single call of onAccept. OnPressBegin picks the finger,
 * OnFrame tests it against the current touches and moves _progress between 0 and 1, and ShowRing
 * turns that value into lit dots. Ending a hold clears only _held, so the ring drains over later
 * frames instead of vanishing.
 */
#include "menu/HoldToAccept.h"

#include <algorithm>
#include <cmath>

#include "core/MasterAudioMiniController.h"
#include "core/SoundNames.h"
#include "engine/input.h"

namespace {
constexpr float kFlashSeconds = 0.6f;
constexpr size_t kFlashDots = 3;
}  // namespace

HoldToAccept::HoldToAccept() {}

void HoldToAccept::OnStart() {
    if (hint) hint->SetActive(false);
    ShowRing();
}

void HoldToAccept::OnPressBegin() {
    const engine::Input& in = world().input();
    // The finger must have begun its touch this frame on this object; if none did, the press
    // starts nothing.
    const engine::Touch* mine = nullptr;
    for (const engine::Touch& t : in.touches())
        if (t.phase == engine::TouchPhase::Began && world().pressedObject(t.fingerId) == &gameObject()) mine = &t;
    if (!mine) return;
    _held = true;
    _finger = mine->fingerId;
    _pressAt = mine->position;
    _flashLeft = kFlashSeconds;
    PlaySoundIfPresent(SoundNames::click);  // an answer at once, as every control gives
}

void HoldToAccept::OnPressEnd(bool) {
    // A hold that OnFrame has already broken or accepted has _held cleared, so its release brings
    // up no hint.
    if (_held && _progress < 1 && hint) {
        hint->SetActive(true);
        _hintLeft = HintSeconds;
    }
    _held = false;
}

void HoldToAccept::OnDeactivate() {
    _held = false;
    _progress = 0;
}

void HoldToAccept::OnFrame() {
    float dt = world().time().deltaTime;
    const engine::Input& in = world().input();
    if (_held) {
        // The finger must stay down and still, and nothing else may begin or move meanwhile: a
        // child's hands always do something. A palm that just rests somewhere is no reason to stop.
        bool still = false;
        for (const engine::Touch& t : in.touches()) {
            bool ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
            if (t.fingerId == _finger) {
                still = !ended && std::hypot(t.position.x - _pressAt.x, t.position.y - _pressAt.y) <= StillRadius;
            } else if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved) {
                // Leaving the loop here matters: the holding finger may come later in the list and
                // would set still back to true.
                still = false;
                break;
            }
        }
        if (!still) _held = false;
    }
    if (_held) {
        _progress = std::min(1.0f, _progress + dt / std::max(0.01f, HoldSeconds));
        if (_progress >= 1) {
            // The hold is cleared before onAccept runs and the frame ends right after it, so the
            // later release counts as no hold.
            _held = false;
            _progress = 0;
            _flashLeft = 0;
            ShowRing();
            PlaySoundIfPresent(SoundNames::buttonclick1);
            onAccept();
            return;
        }
    } else if (_progress > 0) {
        _progress = std::max(0.0f, _progress - dt * 2);  // runs back in half the time
    }
    if (_flashLeft > 0) _flashLeft -= dt;
    if (_hintLeft > 0) {
        _hintLeft -= dt;
        if (_hintLeft <= 0 && hint) hint->SetActive(false);
    }
    ShowRing();
}

void HoldToAccept::ShowRing() {
    // With 12 dots, progress 0.5 lights 6; the small addend keeps a product just below a whole
    // number from losing a dot.
    size_t lit = static_cast<size_t>(std::floor(_progress * static_cast<float>(ring.size()) + 0.0001f));
    if (_progress > 0 || _flashLeft > 0) lit = std::max(lit, std::min(kFlashDots, ring.size()));
    for (size_t i = 0; i < ring.size(); ++i)
        if (ring[i]) ring[i]->SetActive(i < lit);
}
