// Fits a scene to any screen shape: when the scene starts it sizes the orthographic camera so that
// a backdrop covers the whole screen, then slides the camera so that the chosen edge of the
// backdrop stays in view.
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

    void OnStart() override;

    void FitInCamera();
    void ApplyAlign();
};
