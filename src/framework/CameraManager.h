// Fits a scene to any screen shape: when the scene starts it sizes the orthographic camera so that
// a backdrop covers the whole screen, then slides the camera so that the chosen edge of the
// backdrop stays in view. A scene that declares its play area (everything the child must see and
// reach) is then sure to show all of it: where the backdrop framing already does, it is kept
// exactly; where it does not (a tablet held upright, a very wide screen), the camera widens just
// enough and moves as little as it can. The framing is made again whenever the screen changes.
#pragma once

#include <cstdint>

#include "engine/render.h"
#include "engine/world.h"

class CameraManager : public engine::Component {
public:
    enum class Aligning : int32_t {
        None = 0,
        Upper = 1,
        Center = 2,
        Bottom = 3,
    };

    // ---- scene data
    engine::SpriteRenderer* _cameraBounds = nullptr;  // the backdrop that must fill the screen
    Aligning _alligning = Aligning::None;              // which edge of it to keep in view
    engine::Camera* _camera = nullptr;                 // the camera to size and move
    // The play area in world units; empty (the default) for a scene that does not declare one.
    engine::Vec2 PlayAreaMin{}, PlayAreaMax{};

    void OnStart() override;
    void OnFrame() override;

    void FitInCamera();
    void ApplyAlign();
    // Widens and moves the camera as little as it takes to show the whole play area.
    void ShowPlayArea();
    // The whole framing again, from the camera's size and place as the scene set them.
    void Refit();
    bool HasPlayArea() const { return PlayAreaMax.x > PlayAreaMin.x && PlayAreaMax.y > PlayAreaMin.y; }

private:
    bool _fitted = false;
    float _presetSize = 0;
    engine::Vec3 _presetPosition{};
    int _screenSeen = -1;
};
