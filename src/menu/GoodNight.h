// The goodnight picture: when the play time a grown-up allowed is used up, the menu opens on a
// sun going to sleep behind the hills instead of the board. There is nothing to read and nothing
// for a child to press; the music fades away. The picture stays until the next day (or sitting),
// or until a grown-up passes the padlock's gate, which opens the board for the rest of it.
//
// The limit is only looked at when the menu starts, so a game is always played to its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/PlayLimit.h"
#include "engine/render.h"
#include "engine/world.h"

class GoodNight : public engine::Component {
public:
    // ---- scene data
    engine::GameObject* _picture = nullptr;  // the whole picture; hidden while the board is open
    engine::SpriteRenderer* _sky = nullptr;  // turns from dusk to night
    engine::GameObject* _sun = nullptr;      // sinks to where it stands in the scene, then sleeps
    engine::GameObject* _moon = nullptr;     // rises to where it stands
    std::vector<engine::GameObject*> _stars;
    std::vector<engine::GameObject*> _bubbles;  // rise from the sleeping sun, one after another
    std::string openEvent;       // the bus event of the padlock's gate passed by a grown-up
    int32_t startingMinutes = 0; // the limit until a grown-up chooses one (settings.txt)

    GoodNight();
    void OnStart() override;
    void OnFrame() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroyed() override;

    // A grown-up passed the gate: the board again, for the rest of the day or sitting.
    void GrownUpOpened();
    bool showing() const { return _showing; }
    PlayLimit Limit();

    // How the picture plays: the sun takes kSetSeconds to go down, the music kFadeSeconds to go.
    static constexpr float kSetSeconds = 8;
    static constexpr float kFadeSeconds = 12;

private:
    void Show();
    void Hide();
    void Animate();
    void SetMusicVolume(float v);
    engine::Action OpenListener();

    bool _showing = false;
    float _t = 0;          // seconds since the picture showed
    float _checkIn = 0;    // seconds to the next look at the limit
    engine::Vec3 _sunRest{}, _sunScale{1, 1, 1}, _moonRest{};
    std::vector<engine::Vec3> _bubbleFrom;
    std::vector<engine::Vec3> _starScale;
};
