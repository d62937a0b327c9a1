// Columns and targets trading places before a batch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/household/RandomizeTargerts.h"
#include "games/household/Randomizer.h"
#include "support/harness.h"

using engine::GameObject;
using engine::Vec3;
using testsupport::TestWorld;

namespace {

// Objects named A, B, C... standing at (i, 2i, 5): slot i's position, with a depth to lose.
std::vector<GameObject*> Columns(TestWorld& t, int n) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) {
        auto& o = t.Create(std::string(1, static_cast<char>('A' + i)));
        o.localPosition = {static_cast<float>(i), 2.0f * static_cast<float>(i), 5};
        out.push_back(&o);
    }
    return out;
}

std::string Order(const std::vector<GameObject*>& objects) {
    std::string s;
    for (auto* o : objects) s += o->name;
    return s;
}

// Every slot keeps its position: the object now in slot i stands at (i, 2i, 0).
void ExpectSlotsKept(const std::vector<GameObject*>& objects) {
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->localPosition, (Vec3{static_cast<float>(i), 2.0f * static_cast<float>(i), 0}))
            << objects[i]->name;
}

}  // namespace

TEST(Shuffle, ColumnsTradePlacesWhenTheSceneStarts) {
    struct Case {
        const char* name;
        int n;
        std::vector<int> draws;  // empty: the generator always answers 0
        std::string order;
    };
    const Case cases[] = {
        {"draws 2, 2, 2", 3, {2, 2, 2}, "CAB"},
        {"always 0: a rotation", 4, {}, "DABC"},
        {"a draw equal to the slot keeps it", 3, {0, 1, 2}, "ABC"},
        {"one column", 1, {}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        t.random.UseScript();
        t.random.script.ints.assign(c.draws.begin(), c.draws.end());
        auto& r = t.Create("Columns").Add<Randomizer>();
        r._objects = Columns(t, c.n);
        r._posX.assign(c.n, 0);
        r._posY.assign(c.n, 0);
        t.Step();

        EXPECT_EQ(Order(r._objects), c.order);
        ExpectSlotsKept(r._objects);
        // One draw per slot, each over the whole array.
        EXPECT_EQ(t.random.script.intCalls, (std::vector<std::pair<int, int>>(c.n, {0, c.n})));
    }
}

TEST(Shuffle, NextShuffleStartsFromTheLastOrderAndFreshPositions) {
    TestWorld t;
    t.random.UseScript();
    t.random.script.ints = {2, 2, 2};
    auto& r = t.Create("Columns").Add<Randomizer>();
    r._objects = Columns(t, 3);
    r._posX.assign(3, 0);
    r._posY.assign(3, 0);
    t.Step();
    ASSERT_EQ(Order(r._objects), "CAB");

    // Slot 0 was moved from outside; the next shuffle takes its new position over.
    r._objects[0]->localPosition = {7, 8, 1};
    r.ShuffleColumns();  // the generator answers 0 from here on
    EXPECT_EQ(Order(r._objects), "BCA");
    EXPECT_EQ(r._objects[0]->localPosition, (Vec3{7, 8, 0}));
    EXPECT_EQ(r._objects[1]->localPosition, (Vec3{1, 2, 0}));
    EXPECT_EQ(r._objects[2]->localPosition, (Vec3{2, 4, 0}));
}

TEST(Shuffle, EmptyAndShortRecordingArraysAreSafe) {
    TestWorld t;
    t.random.UseScript();
    auto& empty = t.Create("Empty").Add<Randomizer>();
    auto& shortRecords = t.Create("Short").Add<Randomizer>();
    shortRecords._objects = Columns(t, 3);
    shortRecords._posX = {0};
    t.Step();

    EXPECT_TRUE(empty._objects.empty());
    EXPECT_EQ(t.random.script.intCalls.size(), 3u);  // only the three columns drew
    EXPECT_EQ(Order(shortRecords._objects), "CAB");
    ExpectSlotsKept(shortRecords._objects);
}

TEST(Shuffle, TargetsTradePlacesWhenTheSceneStarts) {
    TestWorld t;
    t.random.UseScript();
    t.random.script.ints = {2, 2, 2};
    auto& r = t.Create("Targets").Add<RandomizeTargerts>();
    r.Targets = Columns(t, 3);
    r.PosX.assign(3, 0);
    r.PosY.assign(3, 0);
    t.Step();
    EXPECT_EQ(Order(r.Targets), "CAB");
    ExpectSlotsKept(r.Targets);
    EXPECT_EQ(r.PosX, (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(r.PosY, (std::vector<float>{0, 2, 4}));
}
