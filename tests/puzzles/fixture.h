// A small stage for the puzzle games: the audio facade (so sounds reach the recording mixer), a
// mini-game controller that never wins, a hint hand, and helpers that build pictured objects
// and read back what was played and triggered.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MasterAudioMiniController.h"
#include "engine/animator.h"
#include "engine/render.h"
#include "framework/GameTutor.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "support/game_stage.h"
#include "support/harness.h"

namespace puzzles_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Names = std::vector<std::string>;

class PuzzlesTest : public testsupport::GameStage {
protected:
    GameTutor* tutor = nullptr;
    GameObject* finger = nullptr;

    void SetUp() override {
        GameStage::SetUp();
        finger = &t.Create("Finger");
        finger->Add<engine::SpriteRenderer>().color.a = 0;
        tutor = &t.Create("Tutor").Add<GameTutor>();
        tutor->_finger = finger;
        tutor->_moveSpeed = 1;
    }
    void TearDown() override { MiniGameController::Score = 0; }

    const engine::Sprite* Picture(const std::string& name) {
        if (const engine::Sprite* s = t.sprites.Find(name)) return s;
        engine::Sprite s;
        s.name = name;
        s.width = s.height = 100;
        return &t.sprites.Add(s);
    }

    // An object at `at` showing a one-unit picture of its own name.
    GameObject& Pictured(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        auto& obj = t.Create(name, parent);
        obj.localPosition = {at.x, at.y, 0};
        obj.Add<engine::SpriteRenderer>().sprite = Picture(name);
        return obj;
    }
    // The same with a one-unit collider and an animator.
    GameObject& Touchable(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        auto& obj = Pictured(name, at, parent);
        obj.Add<engine::BoxCollider>();
        obj.Add<engine::Animator>();
        return obj;
    }
    GameObject& Spot(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        auto& obj = t.Create(name, parent);
        obj.localPosition = {at.x, at.y, 0};
        return obj;
    }

    // Takes the piece where it stands and lets go with the piece exactly at `at`.
    void DropAt(const Pickable& p, Vec2 at) {
        const Vec2 from = p.gameObject().Position().xy();
        t.TouchBegin(from);
        t.TouchMove(from + Vec2{0.1f, 0.1f});
        const float z = p.gameObject().Position().z;
        p.gameObject().SetPosition({at.x, at.y, z});
        t.TouchEnd();
    }
    void DropOnPlace(const Pickable& p) { DropAt(p, p._pickablePlace->Position().xy()); }

    // Steps frames until the game clock has reached `seconds` since the world began.
    void StepUntil(double seconds) {
        while (t.world().time().time + 1e-6 < seconds) t.Step();
    }

    Names Played() const { return t.mixer.Played(); }
    int Count(const std::string& sound) const {
        auto s = Played();
        return static_cast<int>(std::count(s.begin(), s.end(), sound));
    }
    static int Count(const engine::Animator& a, const std::string& trigger) {
        return static_cast<int>(std::count(a.triggers.begin(), a.triggers.end(), trigger));
    }
    float HandAlpha() const { return finger->Get<engine::SpriteRenderer>()->color.a; }
};

}  // namespace puzzles_test
