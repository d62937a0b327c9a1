#include "menu/GoodNight.h"

#include <algorithm>
#include <cmath>

#include "core/MasterAudioMiniController.h"
#include "engine/audio.h"
#include "engine/event_bus.h"
#include "engine/store.h"
#include "framework/TurnDevice.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSunDrop = 300;       // how far above its bed the sun starts
constexpr float kMoonRise = 140;      // how far below its place the moon starts
constexpr float kBubbleRise = 190;    // how high a sleep bubble floats before it is gone
constexpr float kBubbleSeconds = 3.6f;
constexpr float kLookEvery = 2;       // seconds between looks at the limit while the picture shows
constexpr engine::Color kDusk{0.55f, 0.38f, 0.62f, 1};
constexpr engine::Color kNight{0.16f, 0.2f, 0.4f, 1};

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

void SetAlpha(engine::GameObject* o, float a) {
    if (!o) return;
    if (auto* r = o->Get<engine::SpriteRenderer>()) r->color.a = std::clamp(a, 0.0f, 1.0f);
}

}  // namespace

GoodNight::GoodNight() {
    DefineOperation("GrownUpOpened", [this] { GrownUpOpened(); });
}

PlayLimit GoodNight::Limit() { return PlayLimit(world().store(), world().clock(), startingMinutes); }

engine::Action GoodNight::OpenListener() { return {this, "GrownUpOpened", [this] { GrownUpOpened(); }}; }

void GoodNight::OnActivate() {
    if (!openEvent.empty()) world().bus().Add(openEvent, OpenListener());
}

void GoodNight::OnDeactivate() {
    if (!openEvent.empty()) (void)world().bus().Remove(openEvent, OpenListener());
}

void GoodNight::OnStart() {
    if (_sun) {
        _sunRest = _sun->localPosition;
        _sunScale = _sun->localScale;
    }
    if (_moon) _moonRest = _moon->localPosition;
    _bubbleFrom.clear();
    for (auto* b : _bubbles) _bubbleFrom.push_back(b ? b->localPosition : engine::Vec3{});
    _starScale.clear();
    for (auto* s : _stars) _starScale.push_back(s ? s->localScale : engine::Vec3{1, 1, 1});
    if (_picture) _picture->SetActive(false);
    if (Limit().Reached()) Show();
}

void GoodNight::OnFrame() {
    if (!_showing) return;
    float dt = world().time().deltaTime;
    _t += dt;
    Animate();
    if (_t <= kFadeSeconds + dt) SetMusicVolume(1 - _t / kFadeSeconds);
    // A new day (or sitting) ends the night by itself.
    _checkIn -= dt;
    if (_checkIn <= 0) {
        _checkIn = kLookEvery;
        if (!Limit().Reached()) Hide();
    }
}

void GoodNight::OnDestroyed() {
    if (_showing) Hide();
}

void GoodNight::GrownUpOpened() {
    if (!_showing) return;
    Limit().OpenForNow();
    Hide();
}

void GoodNight::Show() {
    if (_showing) return;
    _showing = true;
    _t = 0;
    _checkIn = kLookEvery;
    if (_picture) _picture->SetActive(true);
    // Nothing here needs the phone turned: the picture shows whichever way it is held.
    if (auto* turn = world().FindComponent<TurnDevice>(true)) turn->StandAside(true);
    Animate();
    world().Moment("goodnight");
}

void GoodNight::Hide() {
    if (!_showing) return;
    _showing = false;
    if (_picture) _picture->SetActive(false);
    if (auto* turn = world().FindComponent<TurnDevice>(true)) turn->StandAside(false);
    // The music as the grown-ups' switch has it.
    SetMusicVolume(1);
}

void GoodNight::SetMusicVolume(float v) {
    // Through the audio facade's mixer, only while there is a facade, and never louder than the
    // music switch allows.
    if (!MasterAudioMiniController::Instance) return;
    bool musicOn = world().store().GetInt("music", 0) != 1;
    world().mixer().SetPlaylistsVolume(musicOn ? std::clamp(v, 0.0f, 1.0f) : 0.0f);
}

void GoodNight::Animate() {
    const float set = Smooth(_t / kSetSeconds);
    if (_sky) {
        _sky->color.r = kDusk.r + (kNight.r - kDusk.r) * set;
        _sky->color.g = kDusk.g + (kNight.g - kDusk.g) * set;
        _sky->color.b = kDusk.b + (kNight.b - kDusk.b) * set;
    }
    if (_sun) {
        // Down into its bed behind the hills, then a slow sleeping breath and a little nod.
        engine::Vec3 p = _sunRest;
        p.y += kSunDrop * (1 - set);
        _sun->localPosition = p;
        float asleep = Smooth((_t - kSetSeconds * 0.6f) / 2);
        float breath = 1 + 0.03f * asleep * std::sin(2 * kPi * _t / 4.5f);
        _sun->localScale = {_sunScale.x * breath, _sunScale.y * breath, _sunScale.z};
        _sun->localRotation = engine::Quat::FromZ(4.0f * asleep * std::sin(2 * kPi * _t / 9.0f));
    }
    if (_moon) {
        engine::Vec3 p = _moonRest;
        p.y -= kMoonRise * (1 - set);
        _moon->localPosition = p;
        SetAlpha(_moon, set);
    }
    for (size_t i = 0; i < _stars.size(); ++i) {
        engine::GameObject* s = _stars[i];
        if (!s) continue;
        // One after another they come out, then each twinkles at a pace of its own.
        float fi = static_cast<float>(i);
        float out = Smooth((_t - 1.5f - 0.45f * fi) / 1.5f);
        float twinkle = std::sin(2 * kPi * _t / (1.7f + 0.37f * fi) + fi);
        SetAlpha(s, out);
        float k = out * (1 + 0.14f * twinkle);
        s->localScale = {_starScale[i].x * k, _starScale[i].y * k, _starScale[i].z};
    }
    for (size_t i = 0; i < _bubbles.size(); ++i) {
        engine::GameObject* b = _bubbles[i];
        if (!b) continue;
        // Once the sun sleeps, each bubble floats up from it and is gone, in turn.
        float since = _t - kSetSeconds - static_cast<float>(i) * kBubbleSeconds / static_cast<float>(_bubbles.size());
        if (since < 0) {
            SetAlpha(b, 0);
            continue;
        }
        float p = std::fmod(since, kBubbleSeconds) / kBubbleSeconds;
        engine::Vec3 at = _bubbleFrom[i];
        at.x += 70 * p + 18 * std::sin(2 * kPi * p * 1.5f);
        at.y += kBubbleRise * p;
        b->localPosition = at;
        float k = 0.45f + 0.8f * p;
        b->localScale = {k, k, 1};
        SetAlpha(b, std::sin(kPi * p));
    }
}
