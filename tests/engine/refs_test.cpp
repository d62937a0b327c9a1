// Checkable references and the walks that call component hooks.
#include <gtest/gtest.h>

#include "engine/ref.h"
#include "support/harness.h"

using namespace engine;
using testsupport::TestWorld;

namespace {

struct Plain : Component {};

// Adds components to its own object from a hook, enough of them to move the object's list.
struct Grower : Component {
    void Grow() {
        for (int i = 0; i < 32; ++i) gameObject().Add<Plain>();
    }
    void OnDeactivate() override { Grow(); }
    void OnDestroyed() override { Grow(); }
};

struct CountCreate : Component {
    static inline int creates = 0;
    void OnCreate() override { ++creates; }
};

}  // namespace

TEST(Refs, ReadNullOnceTheTargetIsDestroyedEvenWhenItsSlotIsUsedAgain) {
    TestWorld t;
    auto& o = t.Create("o");
    auto& c = o.Add<Plain>();
    Ref<GameObject> obj = &o;
    Ref<Plain> comp = &c;
    Ref<Component> base = comp;
    t.Step();
    EXPECT_EQ(obj.get(), &o);
    EXPECT_EQ(base.get(), &c);
    EXPECT_TRUE(t.world().IsAlive(comp.id()));

    const Id oldId = o.id();
    t.world().Destroy(o);
    EXPECT_FALSE(obj);  // at once, not only when the memory goes
    EXPECT_EQ(comp.get(), nullptr);
    t.Step();  // freed
    auto& again = t.Create("again");
    auto& againComp = again.Add<Plain>();
    t.Step();
    EXPECT_EQ(again.id().index, oldId.index);  // the slot is used again, under a new generation
    EXPECT_EQ(obj.get(), nullptr);
    EXPECT_EQ(comp.get(), nullptr);
    EXPECT_NE(Ref<Plain>(&againComp).get(), nullptr);
    EXPECT_EQ(Ref<GameObject>().get(), nullptr);
}

TEST(HookWalks, AHookMayAddComponentsToItsOwnObject) {
    // Deactivation and destruction call hooks while walking the object's components; the hooks
    // here add 32 components each. Components added to an object being destroyed never come to life.
    TestWorld t;
    auto& o = t.Create("o");
    o.Add<Grower>();
    o.Add<Plain>();
    t.Step();
    o.SetActive(false);
    EXPECT_EQ(o.components().size(), 2u + 32u);
    o.SetActive(true);
    t.Step();

    CountCreate::creates = 0;
    auto& p = t.Create("p");
    p.Add<Grower>();
    p.Add<CountCreate>();
    t.Step();
    EXPECT_EQ(CountCreate::creates, 1);
    t.world().Destroy(p);
    t.world().Destroy(o);
    t.Step(2);
    EXPECT_EQ(CountCreate::creates, 1);
    EXPECT_EQ(t.world().FindComponents<Plain>(true).size(), 0u);
}
