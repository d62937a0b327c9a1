// The peeking character: one of several, chosen at random, waits hidden 20 to 60 seconds, comes
// out with a laugh and glides to a random spot at a fixed height. A tap sends it back for good.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/world.h"

class RandomChar : public engine::Component {
public:
    // ---- scene data
    std::vector<engine::GameObject*> _chars;  // the characters that may come out

    void OnStart() override;

    // Stops the coming out wherever it is, laughs and glides the character back in one second.
    engine::Routine HideChar();

    // Read access for tests.
    int32_t charNum() const { return _charNum; }
    engine::Vec3 startPos() const { return _startPos; }
    engine::Vec3 endPos() const { return _endPos; }
    float showTime() const { return _showTime; }
    engine::RoutineId showRoutine() const { return Show; }

private:
    engine::Routine ShowChar(float delay);
    engine::GameObject* Chosen() const;

    int32_t _charNum = 0;
    engine::Vec3 _startPos{};  // local
    engine::Vec3 _endPos{};    // local
    float _showTime = 0;
    engine::RoutineId Show = 0;  // the coming out, kept so that a tap can stop it
};
