// The built-in player: it plays like a child who knows the answer, with real touches.
// - Drag games: it takes a presented, unplaced piece whose collider is on (so never a piece the
//   open fridge holds back, nor a matching-game fake), waits until the piece has settled, and
//   drags it onto its place over a few frames.
// - The jigsaw: it taps turnable pieces until they are upright.
// - Hide-and-seek: it taps the object the bubble asks for.
// - The menu: it accepts the consent block as a parent would (holding the tick), closes the rate prompt and the
//   parents' gate, scrolls to the list and starts the first game not yet won (then the least won);
//   a player that started in a mini-game goes back to that one until it has won it, then rests.
//   When the menu shows the goodnight picture, play time is over: it rests (it is no grown-up).
// - While a masher has the screen it keeps its hands off, and plays on from whatever is left.
// - It touches only points on the screen, as a child can. A piece or a place it cannot reach it
//   names on standard error (once each) and leaves alone; behind the picture that asks for the
//   device to be turned, it waits.
// With `mistakes` P, a share P of its moves goes wrong: a drag dropped away from the place, or a
// tap on the wrong object.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/input.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "framework/TurnDevice.h"
#include "games/puzzles/PickableConformity.h"
#include "games/puzzles/PuzzlePiece.h"
#include "games/puzzles/SearchObj.h"
#include "menu/GoodNight.h"
#include "menu/ParentsCorner.h"
#include "menu/LockPrivacy.h"
#include "menu/MainMenuManager.h"
#include "menu/MinigameButton.h"
#include "menu/ParentControlManager.h"
#include "menu/RatePanel.h"
#include "platform/headless/player.h"
#include "platform/headless/script.h"

namespace platform {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr int kFinger = 1 << 20;       // a finger id of its own, far above any a script takes
constexpr double kSettleSeconds = 1.8; // a piece that has just come in may still be gliding
constexpr int kDragFrames = 14;

class Autoplayer final : public Player {
public:
    Autoplayer(double mistakes, uint64_t seed, double idleUntil)
        : mistakes_(mistakes), idleUntil_(idleUntil), rng_(seed ^ 0xA5A5F00Dull) {}

    void BeforeFrame(World& w) override {
        if (home_ < 0) home_ = w.sceneIndex() >= 0 ? w.sceneIndex() : std::max(0, w.pendingScene());
        if (w.time().time < idleUntil_) return;
        if (w.sceneLoads() != lastLoads_) {
            // A new scene: whatever was planned belongs to the old one.
            lastLoads_ = w.sceneLoads();
            steps_.clear();
            seen_.clear();
            actedHere_ = false;
            nextAction_ = w.time().time + 0.5;
        }
        if (!steps_.empty()) {
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step(w.input());
            return;
        }
        if (w.time().time < nextAction_) return;
        if (auto* turn = w.FindComponent<TurnDevice>(); turn && turn->showing()) return;
        Track(w);
        bool acted = w.sceneIndex() == 0 ? PlanMenu(w) : PlanGame(w);
        actedHere_ = actedHere_ || acted;
        nextAction_ = w.time().time + (acted ? 0.3 : 0.1);
    }

private:
    // ---- touches

    static Vec2 ScreenOf(World& w, Vec3 world) {
        engine::Camera* cam = w.MainCamera();
        return cam ? cam->WorldToScreen(world) : Vec2{world.x, world.y};
    }
    // The middle of an object's collider, or its position.
    static Vec3 HitPoint(const engine::GameObject& o) {
        if (auto* c = o.Get<engine::BoxCollider>()) return o.WorldMatrix().Point({c->offset.x, c->offset.y, 0});
        return o.Position();
    }
    // Says once per object that a finger cannot get there.
    void Unreachable(World& w, const engine::GameObject& o, Vec2 p) {
        if (!unreachable_.insert(o.Path()).second) return;
        std::fprintf(stderr, "playroom: autoplay: cannot reach %s: it is off the screen at (%.0f, %.0f) on a %dx%d screen\n",
                     o.Path().c_str(), p.x, p.y, w.screenWidth(), w.screenHeight());
    }
    bool Reach(World& w, const engine::GameObject& o, Vec2 p) {
        if (OnScreen(w, p)) return true;
        Unreachable(w, o, p);
        return false;
    }
    bool Tap(World& w, const engine::GameObject& o) {
        Vec2 p = ScreenOf(w, HitPoint(o));
        if (!Reach(w, o, p)) return false;
        steps_.push_back([p](engine::Input& in) { in.PointerDown(kFinger, p); });
        steps_.push_back([p](engine::Input& in) { in.PointerUp(kFinger, p); });
        steps_.push_back([](engine::Input&) {});
        return true;
    }
    // One finger held still on the object for `seconds`, as a grown-up accepts.
    void Hold(World& w, const engine::GameObject& o, double seconds) {
        Vec2 p = ScreenOf(w, HitPoint(o));
        double dt = std::max(1.0 / 240, static_cast<double>(w.time().deltaTime));
        int frames = static_cast<int>(std::ceil(seconds / dt));
        steps_.push_back([p](engine::Input& in) { in.PointerDown(kFinger, p); });
        for (int i = 0; i < frames; ++i) steps_.push_back([](engine::Input&) {});
        steps_.push_back([p](engine::Input& in) { in.PointerUp(kFinger, p); });
        steps_.push_back([](engine::Input&) {});
    }
    void Drag(Vec2 from, Vec2 to) {
        steps_.push_back([from](engine::Input& in) { in.PointerDown(kFinger, from); });
        for (int i = 1; i <= kDragFrames; ++i) {
            float f = static_cast<float>(i) / kDragFrames;
            Vec2 p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
            steps_.push_back([p](engine::Input& in) { in.PointerMove(kFinger, p); });
        }
        steps_.push_back([to](engine::Input& in) { in.PointerUp(kFinger, to); });
        steps_.push_back([](engine::Input&) {});
    }
    bool Mistake() { return mistakes_ > 0 && rng_.Range(0.0f, 1.0f) < static_cast<float>(mistakes_); }

    // Sent into another game (a masher's hand found its button in the menu) while its own is not
    // yet won: back to the menu through the house button, and from there to its own game.
    bool GoHomeFromAnotherGame(World& w) {
        if (home_ <= 0 || homeWon_ || w.sceneIndex() == home_) return false;
        engine::GameObject* house = w.Find("Game/Home");
        if (!house || !house->activeInHierarchy() || !house->Get<engine::Button>()) return false;
        if (!Tap(w, *house)) return false;
        nextAction_ = w.time().time + 0.5;
        return true;
    }

    // ---- the menu

    static engine::GameObject* ChildNamed(engine::GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        for (engine::GameObject* c : root->children()) {
            if (c->name == name && c->activeInHierarchy()) return c;
            if (auto* f = ChildNamed(c, name)) return f;
        }
        return nullptr;
    }
    bool TapChild(World& w, engine::GameObject* root, const std::string& name) {
        engine::GameObject* target = ChildNamed(root, name);
        if (!target) return false;
        return Tap(w, *target);
    }

    bool PlanMenu(World& w) {
        // The grown-ups' gate stands in front of whatever asked for it (a consent link, the rate
        // prompt's stars, the padlock): the player is no grown-up and closes it first.
        if (auto* gate = w.FindComponent<ParentControlManager>();
            gate && gate->_parentControl && gate->_parentControl->activeInHierarchy())
            return TapChild(w, gate->_parentControl, "Close");
        if (auto* lock = w.FindComponent<LockPrivacy>()) {
            for (engine::GameObject* page : {lock->policyPage, lock->termsPage})
                if (page && page->activeInHierarchy()) return TapChild(w, page, "Close");
        }
        // The grown-ups' corner, should a mashing hand ever get through the gate: the player keeps
        // the history and closes the corner.
        if (auto* corner = w.FindComponent<ParentsCorner>()) {
            if (corner->_askForget && corner->_askForget->activeInHierarchy())
                return TapChild(w, corner->_askForget, "Keep");
            if (corner->_corner && corner->_corner->activeInHierarchy()) return TapChild(w, corner->_corner, "Close");
        }
        if (auto* lock = w.FindComponent<LockPrivacy>()) {
            if (lock->Block && lock->Block->activeInHierarchy()) {
                engine::GameObject* tick = ChildNamed(lock->Block, "Accept");
                if (!tick) return false;
                Hold(w, *tick, 1.8);
                return true;
            }
        }
        if (auto* night = w.FindComponent<GoodNight>(); night && night->showing()) return false;
        if (auto* rate = w.FindComponent<RatePanel>(); rate && rate->_root && rate->_root->activeInHierarchy())
            return TapChild(w, rate->_root, "Close");
        // A run that started in a mini-game is about that game: once it is won, the player rests.
        if (home_ > 0 && homeWon_) return false;
        auto* menu = w.FindComponent<MainMenuManager>();
        if (!menu || !menu->_menuTransform) return false;
        float y = menu->_menuTransform->localPosition.y;
        if (std::abs(y - MainMenuManager::kListY) > 0.5f) {
            if (std::abs(y) < 0.5f) return TapChild(w, menu->_menuTransform, "Start");
            return false;  // still scrolling
        }
        MinigameButton* pick = nullptr;
        int fewest = 1 << 30;
        for (auto* b : w.FindComponents<MinigameButton>()) {
            if (home_ > 0 && !homeWon_) {
                if (static_cast<int>(b->GameType) == home_) pick = b;
                continue;
            }
            std::string key = std::string("GameCounterWin") + MiniGameController::GameTypeName(b->GameType);
            int wins = w.store().GetInt(key, 0);
            int order = static_cast<int>(b->GameType);
            // The first game not yet won, in game order; when all are won, the least won.
            int rank = wins * 100 + order;
            if (rank < fewest) {
                fewest = rank;
                pick = b;
            }
        }
        if (!pick || !Tap(w, pick->gameObject())) return false;
        nextAction_ = w.time().time + 2;
        return true;
    }

    // ---- the mini-games

    // Remembers when each piece was first seen presented, to let it settle.
    void Track(World& w) {
        double now = w.time().time;
        for (auto* p : w.FindComponents<Pickable>())
            if (p->IsSet && !seen_.count(p)) seen_[p] = now;
    }

    bool PlanGame(World& w) {
        auto* controller = w.FindComponent<MiniGameController>();
        if (controller && controller->isWin()) {
            // A win it played to itself, not one it found already there.
            if (w.sceneIndex() == home_ && actedHere_) homeWon_ = true;
            return false;
        }
        if (GoHomeFromAnotherGame(w)) return true;

        std::vector<PuzzlePiece*> turnable;
        // A piece stays IsCollected once it has come upright, also through the pictures after; an
        // enabled collider is what tells a piece that still wants turning.
        for (auto* p : w.FindComponents<PuzzlePiece>())
            if (p->collider() && p->collider()->enabled) turnable.push_back(p);
        if (!turnable.empty()) {
            if (!Tap(w, turnable[static_cast<size_t>(rng_.Range(0, static_cast<int>(turnable.size())))]->gameObject()))
                return false;
            nextAction_ = w.time().time + 0.6;  // a turn takes half a second
            return true;
        }

        auto searchable = w.FindComponents<SearchObj>();
        if (!searchable.empty()) {
            SearchObj* wanted = nullptr;
            for (auto* s : searchable)
                if (s->IsCurrent && !s->IsCollected) wanted = s;
            if (!wanted) return false;
            SearchObj* target = wanted;
            if (Mistake()) {
                for (auto* s : searchable)
                    if (s != wanted && !s->IsCollected) target = s;
            }
            if (!Tap(w, target->gameObject())) return false;
            nextAction_ = w.time().time + 0.5;
            return true;
        }

        double now = w.time().time;
        std::vector<Pickable*> ready;
        for (auto* p : w.FindComponents<Pickable>()) {
            if (!p->IsSet || p->IsCollected || !p->_pickablePlace || !p->_collider || !p->_collider->enabled) continue;
            if (auto* c = dynamic_cast<PickableConformity*>(p); c && !c->RightOne) continue;
            auto it = seen_.find(p);
            if (it == seen_.end() || now - it->second < kSettleSeconds) continue;
            // Both ends of the drag must be where a finger can go.
            Vec3 grab = HitPoint(p->gameObject());
            if (!Reach(w, p->gameObject(), ScreenOf(w, grab))) continue;
            if (!Reach(w, *p->_pickablePlace, ScreenOf(w, p->_pickablePlace->Position() + grab - p->gameObject().Position())))
                continue;
            ready.push_back(p);
        }
        if (ready.empty()) return false;
        Pickable* piece = ready[static_cast<size_t>(rng_.Range(0, static_cast<int>(ready.size())))];
        Vec3 grab = HitPoint(piece->gameObject());
        Vec3 offset = grab - piece->gameObject().Position();
        Vec3 place = piece->_pickablePlace->Position();
        Vec3 drop = place + offset;
        if (Mistake()) {
            // Somewhere clearly outside the piece's acceptance box, on screen.
            float dx = piece->BoundX + 2.5f, dy = piece->BoundY + 2.5f;
            Vec3 options[] = {place + Vec3{dx, 0, 0}, place + Vec3{-dx, 0, 0}, place + Vec3{0, -dy, 0},
                              place + Vec3{0, dy, 0}};
            engine::Camera* cam = w.MainCamera();
            for (Vec3 o : options) {
                Vec2 s = ScreenOf(w, o + offset);
                if (!cam || (s.x > 10 && s.y > 10 && s.x < w.screenWidth() - 10 && s.y < w.screenHeight() - 10)) {
                    drop = o + offset;
                    break;
                }
            }
        }
        Drag(ScreenOf(w, grab), ScreenOf(w, drop));
        return true;
    }

    double mistakes_;
    double idleUntil_;
    engine::SeededRandom rng_;
    int home_ = -1;  // the scene the run started in
    bool homeWon_ = false, actedHere_ = false;
    std::deque<std::function<void(engine::Input&)>> steps_;
    std::map<const Pickable*, double> seen_;
    std::set<std::string> unreachable_;
    double nextAction_ = 0;
    int lastLoads_ = -1;
};

}  // namespace

std::unique_ptr<Player> MakeAutoplayer(engine::World&, double mistakes, uint64_t seed, double idleUntil) {
    return std::make_unique<Autoplayer>(mistakes, seed, idleUntil);
}

}  // namespace platform
