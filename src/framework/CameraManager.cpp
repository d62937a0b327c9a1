#include "framework/CameraManager.h"

#include <cmath>

#include "engine/services.h"

void CameraManager::OnStart() {
    FitInCamera();
    ApplyAlign();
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
