// Every speech and thought bubble of every scene shows what it holds: once the scene has opened,
// each bubble that is switched on is drawn, at a size a child can see.
#include <gtest/gtest.h>

#include <string>

#include "content/real_scene.h"
#include "engine/render.h"

namespace {

// The bubbles a character speaks or thinks in (the applique's fish bubble is a felt piece).
bool IsBubble(const engine::SpriteRenderer& r) {
    if (!r.sprite) return false;
    const std::string& n = r.sprite->name;
    return n == "seek_bubble" || n == "fridge_bubble" || n == "feed_bubble";
}

}  // namespace

TEST(Bubbles, EveryBubbleThatIsOnIsDrawnAtItsSize) {
    for (int scene = 1; scene <= 15; ++scene) {
        testsupport::TestWorld t;
        LoadRealScene(t, scene);
        t.StepSeconds(5);  // the bubbles open one after another in the first seconds
        int shown = 0, bubbles = 0;
        for (auto* r : t.world().FindComponents<engine::SpriteRenderer>(true)) {
            if (!IsBubble(*r)) continue;
            ++bubbles;
            if (!r->gameObject().activeInHierarchy() || !r->enabled) continue;
            engine::Vec3 s = r->gameObject().LossyScale();
            EXPECT_GT(std::abs(s.x), 0.3f) << "scene " << scene << ": " << r->gameObject().Path();
            EXPECT_GT(std::abs(s.y), 0.3f) << "scene " << scene << ": " << r->gameObject().Path();
            bool drawn = false;
            for (auto& item : t.world().drawList().items) drawn = drawn || item.sprite == r->sprite;
            EXPECT_TRUE(drawn) << "scene " << scene << ": " << r->gameObject().Path();
            ++shown;
        }
        if (bubbles > 0) {
            EXPECT_GT(shown, 0) << "scene " << scene << " has bubbles but shows none";
        }
    }
}
