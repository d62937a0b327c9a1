#include "framework/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/services.h"

void CameraManager::OnStart() { Refit(); }

void CameraManager::OnFrame() {
    if (world().screenChanges() != _screenSeen) Refit();
}

void CameraManager::Refit() {
    _screenSeen = world().screenChanges();
    if (!_camera) return;
    engine::GameObject& cam = _camera->gameObject();
    if (!_fitted) {
        _fitted = true;
        _presetSize = _camera->orthographicSize;
        _presetPosition = cam.Position();
    } else {
        _camera->orthographicSize = _presetSize;
        cam.SetPosition(_presetPosition);
    }
    FitInCamera();
    ApplyAlign();
    ShowPlayArea();
}

void CameraManager::ShowPlayArea() {
    if (!_camera || !HasPlayArea()) return;
    const float aspect = _camera->Aspect();
    const engine::Vec2 half{(PlayAreaMax.x - PlayAreaMin.x) / 2, (PlayAreaMax.y - PlayAreaMin.y) / 2};
    float size = std::max({_camera->orthographicSize, half.y, half.x / aspect});
    const float halfW = size * aspect;
    engine::GameObject& cam = _camera->gameObject();
    engine::Vec3 p = cam.Position();
    // The view is at least as big as the area now, so each range below is the set of centres that
    // keep the whole area in view; a framing that already shows it stays where it is.
    p.x = std::clamp(p.x, PlayAreaMax.x - halfW, PlayAreaMin.x + halfW);
    p.y = std::clamp(p.y, PlayAreaMax.y - size, PlayAreaMin.y + size);
    _camera->orthographicSize = size;
    cam.SetPosition(p);
}

void CameraManager::FitInCamera() {
    if (!_cameraBounds || !_camera) return;
    engine::Vec2 half = _cameraBounds->BoundsExtents();
    float aspect = _camera->Aspect();
    float size = _camera->orthographicSize;
    if (half.x >= half.y * aspect && half.y >= size)
        _camera->orthographicSize = half.y;  // the height fills the screen; the sides are cut off
    else
        _camera->orthographicSize = half.x / aspect;  // the width fills the screen
}

void CameraManager::ApplyAlign() {
    if (!_cameraBounds || !_camera) return;
    engine::GameObject& cam = _camera->gameObject();
    engine::Vec3 p = cam.Position();
    float size = _camera->orthographicSize;
    float height = _cameraBounds->BoundsExtents().y * 2;
    // The camera starts centred on the backdrop, so this gap brings the visible edge onto the
    // backdrop's edge.
    float gap = std::fabs(size - height / 2);
    switch (_alligning) {
        case Aligning::Upper:
            p.y += gap;
            break;
        case Aligning::Bottom:
            p.y -= gap;
            break;
        case Aligning::None:
        case Aligning::Center:
            break;
        default:
            world().log().Error("[CameraManager.ApplyAlign] Unexpected aligning were set!");
            break;
    }
    cam.SetPosition(p);
}
