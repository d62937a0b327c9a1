// A small household scene for the tests: the audio facade (so sounds reach the recording mixer),
// a mini-game controller that never wins, and helpers that build pieces, places and presenters
// and drag pieces through real touches.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MasterAudioMiniController.h"
#include "engine/animator.h"
#include "engine/render.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "framework/PickableController.h"
#include "support/game_stage.h"
#include "support/harness.h"

namespace household_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class HouseholdTest : public testsupport::GameStage {
protected:

    GameObject& Place(const std::string& name, Vec2 at) {
        auto& place = t.Create(name);
        place.localPosition = {at.x, at.y, 0};
        return place;
    }

    // A piece at `at` with a sprite renderer, a 1 x 1 collider and an animator, aimed at `place`.
    template <class T>
    T& Piece(const std::string& name, Vec2 at, GameObject& place, GameObject* parent = nullptr) {
        auto& obj = t.Create(name, parent);
        obj.localPosition = {at.x, at.y, 0};
        auto& r = obj.Add<engine::SpriteRenderer>();
        engine::Sprite picture;
        picture.name = name;
        picture.width = picture.height = 100;
        r.sprite = &t.sprites.Add(picture);
        obj.Add<engine::BoxCollider>();
        obj.Add<engine::Animator>();
        T& piece = obj.Add<T>();
        piece._pickablePlace = &place;
        piece._controller = controller;
        return piece;
    }

    template <class P = PickableController>
    P& Presenter(const std::string& name, std::vector<Pickable*> pieces) {
        P& p = t.Create(name).Add<P>();
        p._objects = std::move(pieces);
        return p;
    }

    engine::Animator& Anim(const std::string& name) { return t.Create(name).Add<engine::Animator>(); }

    static Vec2 At(const engine::Component& c) { return c.gameObject().Position().xy(); }
    static Vec2 At(const GameObject& o) { return o.Position().xy(); }
    static Vec2 PlaceOf(const Pickable& p) { return p._pickablePlace->Position().xy(); }

    // Picks the piece up where it stands and lifts the finger at `to`.
    void DragTo(const Pickable& p, Vec2 to) { t.Drag(At(p), to); }
    void DropOnPlace(const Pickable& p) { DragTo(p, PlaceOf(p)); }
    void Miss(const Pickable& p) { DragTo(p, PlaceOf(p) + Vec2{6, 0}); }

    std::vector<std::string> Played() const { return t.mixer.Played(); }
    int Count(const std::string& sound) const {
        auto s = Played();
        return static_cast<int>(std::count(s.begin(), s.end(), sound));
    }
    static int Count(const engine::Animator& a, const std::string& trigger) {
        return static_cast<int>(std::count(a.triggers.begin(), a.triggers.end(), trigger));
    }
    static engine::Animator& AnimOf(const engine::Component& c) { return *c.gameObject().Get<engine::Animator>(); }
};

using Names = std::vector<std::string>;

}  // namespace household_test
