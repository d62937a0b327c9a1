#include "framework/TurnDevice.h"

#include <cmath>

#include "engine/input.h"

bool TurnDevice::MustTurn(int screenW, int screenH) {
    return screenH > 0 && static_cast<float>(screenW) / static_cast<float>(screenH) < kNarrowest;
}

void TurnDevice::OnStart() {
    if (_picture) _picture->SetActive(false);
    _screenSeen = world().screenChanges();
    Show(Wanted());
}

bool TurnDevice::Wanted() const { return !_aside && MustTurn(world().screenWidth(), world().screenHeight()); }

void TurnDevice::StandAside(bool on) {
    _aside = on;
    Show(Wanted());
}

void TurnDevice::OnFrame() {
    if (world().screenChanges() != _screenSeen) {
        _screenSeen = world().screenChanges();
        Show(Wanted());
    }
    if (_showing && _device) {
        // Time stands still behind the picture, so the rocking counts frames: a slow turn to the
        // side and back, about every two seconds.
        constexpr float kPi = 3.14159265f;
        float phase = static_cast<float>(world().time().frame % 120) / 120.0f;
        float angle = -45.0f * (0.5f - 0.5f * std::cos(phase * 2 * kPi));
        _device->localRotation = engine::Quat::FromZ(angle);
    }
}

void TurnDevice::OnDestroyed() {
    // A scene that ends behind the picture must not leave the next one frozen.
    if (_showing) Show(false);
}

void TurnDevice::Show(bool on) {
    if (on == _showing) return;
    _showing = on;
    if (_picture) _picture->SetActive(on);
    world().input().SetSuspended(on);
    if (on) {
        _timeScale = world().time().timeScale;
        world().SetTimeScale(0);
        world().Moment("turn device");
    } else {
        world().SetTimeScale(_timeScale);
    }
}
