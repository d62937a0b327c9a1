// The characters of the games live while the child thinks (they breathe and sway now and then),
// and a touch on one that is not a piece gets a wiggle and a giggle at once, then it goes on as
// before. Built by the real builders.
#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "engine/animator.h"
#include "framework/MiniGameController.h"
#include "real_scene.h"
#include "support/harness.h"

namespace {

struct Character {
    int scene;
    const char* path;
    bool breathes;
    const char* giggle;  // the sound of a touch; null where a touch belongs to the game
    engine::Vec2 touch{};  // where on it, from its middle: clear of the pieces it holds
};

const Character kCharacters[] = {
    {3, "Game/Counting/Plates/Plate1", true, "laugh01"},
    {3, "Game/Counting/Plates/Plate3", true, "laugh03"},
    {15, "Game/Fridge", false, "laugh02", {0, -3.0f}},
    {6, "Game/Things/cat", true, nullptr},
    {6, "Game/Things/duck", true, nullptr},
    {6, "Game/Peekers/fox", true, nullptr},
};

struct Life : ::testing::TestWithParam<Character> {};

}  // namespace

TEST_P(Life, BreathesAndGigglesWhenTouched) {
    const Character& c = GetParam();
    testsupport::TestWorld t{false};
    LoadRealScene(t, c.scene);
    t.StepSeconds(1);
    engine::GameObject* obj = t.world().Find(c.path);
    ASSERT_NE(obj, nullptr) << c.path;
    auto* anim = obj->Get<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    if (c.breathes) EXPECT_EQ(anim->currentClip(), "Breathe");
    if (!c.giggle) return;

    const std::string before = anim->currentClip();
    const int score = MiniGameController::Score;
    t.mixer.Clear();
    t.Tap(obj->Position().xy() + c.touch);
    EXPECT_EQ(anim->currentClip(), "Poke");
    ASSERT_FALSE(t.mixer.Played().empty());
    EXPECT_EQ(t.mixer.Played().back(), c.giggle);
    EXPECT_EQ(MiniGameController::Score, score) << "a character is no piece";
    t.StepSeconds(0.8f);
    if (c.breathes) EXPECT_EQ(anim->currentClip(), "Breathe");
}

// The friends behind the sofa breathe only once one has come out: hidden, nobody sees it.
TEST(LifeOutOfSight, TheFriendsBehindTheSofaBreatheOnlyOnceOut) {
    testsupport::TestWorld t{false};
    LoadRealScene(t, 6);
    t.StepSeconds(0.5f);
    engine::GameObject* fox = t.world().Find("Game/Peekers/fox");
    ASSERT_NE(fox, nullptr);
    auto pose = [&] { return std::make_pair(fox->localScale.y, fox->localRotation.z); };
    auto breathes = [&](float seconds) {
        const auto before = pose();
        bool changed = false;
        for (float s = 0; s < seconds; s += 0.1f) {
            t.StepSeconds(0.1f);
            changed = changed || pose() != before;
        }
        return changed;
    };
    EXPECT_FALSE(breathes(6)) << "hidden";
    fox->localPosition.y += 5;  // come out, as the peeking does
    EXPECT_TRUE(breathes(6));
}

INSTANTIATE_TEST_SUITE_P(Characters, Life, ::testing::ValuesIn(kCharacters), [](const auto& info) {
    std::string name = std::to_string(info.param.scene) + "_" + info.param.path;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});
