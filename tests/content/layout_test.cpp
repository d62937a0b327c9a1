// What the child sees of every real scene at rest, read from the pictures themselves (their
// pixels and transparency): every piece that waits to be taken and every place a piece goes to is
// in view, not hidden behind an opaque picture drawn above it, and every place's outline stands
// out from what lies behind it.
//
// Contrast is measured the way the eye reads a faint shape on a ground: at each point of the
// outline, the luminance of the outline drawn over the ground against the luminance of the ground
// alone, as a ratio (L_light + 0.05) / (L_dark + 0.05) of relative luminances (sRGB, as for text on
// a web page), and the colour difference between the two (CIE 1976 delta E over L*a*b*). At the
// median point of its shape an outline reaches kLeastContrast or kLeastColourDifference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/render.h"
#include "framework/GameTutor.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "platform/images.h"
#include "real_scene.h"
#include "support/harness.h"

namespace {

// A faint outline on a light wall sits at 1.6 to 1.9; the faint dark-red topping outlines on red dough
// that children could not find sat at 1.4 to 1.58.
constexpr float kLeastContrast = 1.6f;
// Or, at much the same brightness, a clearly different colour: a pink shape on a cream wall.
constexpr float kLeastColourDifference = 25;
// A piece or place is hidden when more than this share of its picture lies under opaque pictures.
constexpr float kMostHidden = 0.25f;
constexpr int kGrid = 14;  // sample points per side of a picture

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

class Pictures {
public:
    Pictures() : cache_(PLAYROOM_TEST_PNG_DIR, nullptr) {}

    // The sprite's pixel at (u, v) of its unit square (v up), straight alpha, 0..1.
    Rgba At(const engine::Sprite& s, float u, float v) {
        const platform::Image* img = cache_.Get(s.ImageName());
        if (!img || u < 0 || u > 1 || v < 0 || v > 1) return {};
        int x = std::clamp(static_cast<int>(s.x + u * s.width), 0, img->width - 1);
        int y = std::clamp(static_cast<int>(s.y + (1 - v) * s.height), 0, img->height - 1);
        const uint8_t* p = &img->rgba[(static_cast<size_t>(y) * img->width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    // What a draw item puts at a world point: its pixel tinted by its colour.
    Rgba At(const engine::DrawItem& d, engine::Vec2 world) {
        if (!d.sprite) return {};
        engine::Vec3 uv = d.toWorld.Inverse().Point({world.x, world.y, d.toWorld.t.z});
        Rgba p = At(*d.sprite, uv.x, uv.y);
        return {p.r * d.color.r, p.g * d.color.g, p.b * d.color.b, p.a * d.color.a};
    }
    bool Loaded(const engine::Sprite& s) { return cache_.Get(s.ImageName()) != nullptr; }

private:
    platform::ImageCache cache_;
};

float Luminance(Rgba c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

Rgba Over(Rgba top, Rgba under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

bool DrawnBefore(const engine::DrawItem& a, const engine::DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.seq < b.seq;
}

bool Within(const engine::GameObject* o, const engine::GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

struct Look : ::testing::TestWithParam<int> {
    testsupport::TestWorld t{false};
    Pictures pictures;
    std::map<uint64_t, const engine::SpriteRenderer*> bySeq;
    std::set<const engine::GameObject*> pieces;  // every piece: they move, so they hide nothing for good
    const engine::GameObject* hand = nullptr;

    void SetUp() override {
        LoadRealScene(t, GetParam());
        // Long enough for every game to have brought its first pieces out and laid them down.
        t.StepSeconds(12.0f);
        for (auto* r : t.world().FindComponents<engine::SpriteRenderer>(true)) bySeq[r->sequence()] = r;
        for (auto* p : t.world().FindComponents<Pickable>(true)) pieces.insert(&p->gameObject());
        if (auto* tutor = t.world().FindComponent<GameTutor>(true)) hand = &tutor->gameObject();
    }

    const engine::GameObject* OwnerOf(const engine::DrawItem& d) const {
        auto it = bySeq.find(d.seq);
        return it == bySeq.end() ? nullptr : &it->second->gameObject();
    }

    // The points of the item's picture that are drawn (not transparent), in world units.
    std::vector<engine::Vec2> Shape(const engine::DrawItem& item) {
        std::vector<engine::Vec2> pts;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                float u = (i + 0.5f) / kGrid, v = (j + 0.5f) / kGrid;
                if (pictures.At(*item.sprite, u, v).a < 0.5f) continue;
                pts.push_back(item.toWorld.Point({u, v, 0}).xy());
            }
        return pts;
    }

    // The share of the item's picture under opaque pictures drawn after it, leaving out `self`
    // (the thing and what belongs to it), every piece when `piecesMove`, and the hint hand.
    float HiddenShare(const engine::DrawItem& item, const engine::GameObject* self, bool piecesMove,
                      std::string* by) {
        auto pts = Shape(item);
        if (pts.empty()) return 0;
        const auto& items = t.world().drawList().items;
        std::map<std::string, int> coverers;
        int covered = 0;
        for (engine::Vec2 p : pts) {
            for (const engine::DrawItem& d : items) {
                if (!DrawnBefore(item, d) || !d.sprite) continue;
                const engine::GameObject* o = OwnerOf(d);
                if (!o || Within(o, self) || (hand && Within(o, hand))) continue;
                if (piecesMove && std::any_of(pieces.begin(), pieces.end(), [&](auto* q) { return Within(o, q); }))
                    continue;
                if (pictures.At(d, p).a >= 0.9f) {
                    ++covered;
                    ++coverers[o->Path()];
                    break;
                }
            }
        }
        if (by && !coverers.empty())
            *by = std::max_element(coverers.begin(), coverers.end(), [](auto& a, auto& b) { return a.second < b.second; })
                      ->first;
        return static_cast<float>(covered) / static_cast<float>(pts.size());
    }

    // The colour under a world point from everything drawn before `item`, over the camera's ground.
    Rgba Ground(const engine::DrawItem& item, engine::Vec2 p) {
        const auto& dl = t.world().drawList();
        Rgba c{dl.background.r, dl.background.g, dl.background.b, 1};
        for (const engine::DrawItem& d : dl.items) {
            if (!DrawnBefore(d, item)) break;
            if (d.seq == item.seq) continue;
            c = Over(pictures.At(d, p), c);
        }
        return c;
    }

    float Contrast(const engine::DrawItem& item) {
        std::vector<float> ratios;
        for (engine::Vec2 p : Shape(item)) {
            Rgba g = Ground(item, p);
            float a = Luminance(Over(pictures.At(item, p), g)), b = Luminance(g);
            ratios.push_back((std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f));
        }
        if (ratios.empty()) return 0;
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        return ratios[ratios.size() / 2];
    }

    float MedianDeltaE(const engine::DrawItem& item) {
        std::vector<float> d;
        for (engine::Vec2 p : Shape(item)) {
            Rgba g = Ground(item, p);
            d.push_back(DeltaE(Over(pictures.At(item, p), g), g));
        }
        if (d.empty()) return 0;
        std::nth_element(d.begin(), d.begin() + d.size() / 2, d.end());
        return d[d.size() / 2];
    }

    // The draw item a renderer gives, also for one that is switched off at rest (an outline shown
    // only while its piece is carried).
    static engine::DrawItem ItemOf(const engine::SpriteRenderer& r) {
        engine::DrawItem d;
        d.sprite = r.sprite;
        d.toWorld = r.QuadToWorld();
        d.color = r.color;
        d.order = r.sortingOrder;
        d.depth = d.toWorld.t.z;
        d.seq = r.sequence();
        return d;
    }


    // The colour difference the eye sees between two colours (CIE 1976 delta E over L*a*b*).
    static float DeltaE(Rgba x, Rgba y) {
        auto lab = [](Rgba c) {
            auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
            float r = lin(c.r), g = lin(c.g), b = lin(c.b);
            float X = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.9505f;
            float Y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
            float Z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.089f;
            auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
            return std::array<float, 3>{116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
        };
        auto p = lab(x), q = lab(y);
        return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
    }

    std::set<std::string> faults;  // each fault once, however often it is seen

    void Fault(const std::string& what) { faults.insert(what); }

    // Pieces that the child can take now.
    std::vector<Pickable*> Takeable() {
        std::vector<Pickable*> out;
        for (auto* p : t.world().FindComponents<Pickable>())
            if (p->IsSet && !p->IsCollected && p->_collider && p->_collider->enabled && p->_pickablePlace &&
                p->gameObject().Get<engine::SpriteRenderer>())
                out.push_back(p);
        return out;
    }

    void LookAtRest(std::set<const void*>& seen) {
        std::string by;
        for (Pickable* p : Takeable()) {
            auto* r = p->gameObject().Get<engine::SpriteRenderer>();
            if (!r->sprite || !pictures.Loaded(*r->sprite) || !seen.insert(p).second) continue;
            if (r->enabled && r->color.a > 0.5f) {
                float hidden = HiddenShare(ItemOf(*r), &p->gameObject(), false, &by);
                if (hidden > kMostHidden) Fault(p->gameObject().Path() + " waits hidden behind " + by);
            }
        }
        for (auto* p : t.world().FindComponents<Pickable>()) {
            const engine::GameObject* place = p->_pickablePlace;
            if (!place || !place->activeInHierarchy() || p->IsCollected || !seen.insert(place).second) continue;
            auto* o = place->Get<engine::SpriteRenderer>();
            if (!o || !o->sprite || o->color.a <= 0) continue;
            if (o->enabled) {
                float h = HiddenShare(ItemOf(*o), place, true, &by);
                if (h > kMostHidden) Fault(place->Path() + " is hidden behind " + by);
            }
            // An outline is a shape drawn see-through; a solid thing (a plate) shows by its own lines.
            if (o->color.a >= 1) continue;
            float c = Contrast(ItemOf(*o)), e = MedianDeltaE(ItemOf(*o));
            if (c < kLeastContrast && e < kLeastColourDifference)
                Fault(place->Path() + " hardly stands out: contrast " + std::to_string(c) + ", colour difference " +
                      std::to_string(e));
        }
    }

    // Pieces come out and fly to where they wait: look once they have stopped.
    void WaitForRest() {
        for (int i = 0; i < 12; ++i) {
            std::map<const Pickable*, engine::Vec3> before;
            for (Pickable* p : Takeable()) before[p] = p->gameObject().Position();
            t.StepSeconds(0.25f);
            bool still = true;
            for (Pickable* p : Takeable()) {
                auto it = before.find(p);
                if (it == before.end() || (p->gameObject().Position() - it->second).Length() > 0.01f) still = false;
            }
            if (still) return;
        }
    }

    // Carries the piece to its place and holds it there a moment (a door at the place opens), looks
    // whether it would show there, and lets go.
    void CarryHome(Pickable& p) {
        engine::GameObject& self = p.gameObject();
        const engine::Vec3 s = self.LossyScale();
        engine::Vec2 from = self.Position().xy() + engine::Vec2{p._collider->offset.x * s.x, p._collider->offset.y * s.y};
        engine::Vec2 to = p._pickablePlace->Position().xy();
        t.TouchBegin(from);
        for (int i = 1; i <= 4; ++i) t.TouchMove(from + (to - from) * (i / 4.0f));
        t.StepSeconds(0.6f);
        auto* r = self.Get<engine::SpriteRenderer>();
        engine::DrawItem placed = ItemOf(*r);
        const engine::Vec3 q = p._pickablePlace->Position(), at = self.Position();
        placed.toWorld.t = placed.toWorld.t + engine::Vec3{q.x - at.x, q.y - at.y, q.z - at.z};
        placed.depth = placed.toWorld.t.z;
        placed.order = 20;
        // A place with a picture of its own is where the piece shows once it is in; a bare spot on a
        // thing (the fridge's door) takes the piece in.
        std::string by;
        if (p._pickablePlace->Get<engine::SpriteRenderer>() && HiddenShare(placed, &self, true, &by) > kMostHidden)
            Fault(self.Path() + " on its place is hidden behind " + by);
        t.TouchEnd();
    }
};

}  // namespace

// Plays the game through, a piece at a time, and looks at every piece and place as they come.
TEST_P(Look, PiecesAndPlacesAreInViewAndOutlinesStandOut) {
    std::set<const void*> seen;
    auto* controller = t.world().FindComponent<MiniGameController>();
    const bool dragGame = !t.world().FindComponents<Pickable>(true).empty();
    for (int round = 0; dragGame && round < 120 && !controller->isWin(); ++round) {
        WaitForRest();
        LookAtRest(seen);
        auto pieces = Takeable();
        if (pieces.empty()) {
            t.StepSeconds(1.0f);
            continue;
        }
        CarryHome(*pieces.front());
        t.StepSeconds(0.3f);
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
    if (dragGame) EXPECT_TRUE(controller->isWin()) << "played through only to score " << MiniGameController::Score;
}

INSTANTIATE_TEST_SUITE_P(All, Look, ::testing::Range(1, 16));
