// The real menu scene, played through touches: the consent block on a first start, the way from
// the start page to a game, the rate prompt after a game, and the grown-ups' gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/content.h"
#include "content/settings.h"
#include "content/words.h"
#include "engine/render.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "menu/ParentControlManager.h"
#include "menu/ParentsCorner.h"
#include "support/harness.h"

using engine::GameObject;
using testsupport::TestWorld;

namespace {

// A build whose distributor named its pages.
content::Settings Configured() {
    content::Settings s;
    s.privacyPolicyUrl = "https://playroom.example/privacy-policy";
    s.termsOfUseUrl = "https://playroom.example/tou";
    return s;
}

struct MenuScene {
    TestWorld t{false};

    explicit MenuScene(bool agreed, content::Settings settings = Configured()) {
        content::AddSprites(t.sprites);
        content::SetCurrentSettings(settings);
        content::RegisterScenes(t.world());
        if (agreed) t.store->SetInt("IsPrivacyAgree", 1);
    }
    // Starts the menu and waits until the cards that pop up at start have finished popping.
    void Start() {
        t.world().LoadScene(0);
        t.Step();
        t.StepSeconds(0.5f);
    }
    GameObject& Get(const std::string& path) {
        GameObject* o = t.world().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void Tap(const std::string& path) { t.Tap(Get(path).Position().xy()); }
    // One finger held still on the object for `seconds`, then lifted.
    void Hold(const std::string& path, float seconds) {
        t.TouchBegin(Get(path).Position().xy());
        t.StepSeconds(seconds);
        t.TouchEnd();
    }
    // Four digits on the gate's pad, once its card has popped up.
    void TypeYear(const std::string& year) {
        t.StepSeconds(0.5f);
        for (char d : year) Tap(std::string("ParentControl/Gate/Card/Pad/Key") + d);
    }
    float PanelY() { return Get("Menu/MenuPanel").localPosition.y; }
    int Clicks() const {
        int n = 0;
        for (auto& s : t.mixer.Played()) n += (s == "click" || s == "buttonclick1") ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(MenuScene, AFirstStartAsksForConsentThenTheChildCanReachAGame) {
    MenuScene m(false);
    m.Start();
    GameObject& block = m.Get("Privacy/Block");
    EXPECT_TRUE(block.activeInHierarchy());

    // Nothing behind the block reacts: the start button stays where it is.
    m.Tap("Menu/MenuPanel/StartPage/Start");
    m.t.StepSeconds(2);
    EXPECT_FLOAT_EQ(m.PanelY(), 0);

    // A tap on the tick only starts its ring and shows how to accept; holding it accepts.
    m.Tap("Privacy/Block/Card/Accept");
    EXPECT_TRUE(m.Get("Privacy/Block/Card/Ring/Dot0").activeSelf());
    EXPECT_TRUE(m.Get("Privacy/Block/Card/HoldWords").activeSelf());
    m.t.StepSeconds(1);
    EXPECT_TRUE(block.activeInHierarchy());
    EXPECT_FALSE(m.Get("Privacy/Block/Card/Ring/Dot0").activeSelf()) << "the ring runs back";
    m.Hold("Privacy/Block/Card/Accept", 1.3f);
    EXPECT_TRUE(block.activeInHierarchy()) << "not quite long enough";
    m.t.StepSeconds(1);
    m.Hold("Privacy/Block/Card/Accept", 1.6f);
    EXPECT_FALSE(block.activeInHierarchy());
    EXPECT_EQ(m.t.store->GetInt("IsPrivacyAgree"), 1);
    EXPECT_GE(m.Clicks(), 1) << "every control answers with a sound";

    // The start button dips under the finger at once, and scrolls to the games when let go.
    GameObject& start = m.Get("Menu/MenuPanel/StartPage/Start/Button");
    m.t.TouchBegin(start.Position().xy());
    EXPECT_LT(start.localScale.x, 0.95f);
    m.t.TouchEnd();
    EXPECT_FLOAT_EQ(start.localScale.x, 1);
    m.t.StepSeconds(2);
    EXPECT_FLOAT_EQ(m.PanelY(), -2000);

    m.Tap("Menu/MenuPanel/GameList/Board/Food");
    m.t.Step();
    EXPECT_EQ(m.t.world().sceneIndex(), 14);
}

TEST(MenuScene, TheSkyAndTheStartButtonRestBehindACardAndGoOnOnceItIsGone) {
    MenuScene m(false);
    m.Start();
    GameObject& cloud = m.Get("Clouds/Cloud1");
    GameObject& start = m.Get("Menu/MenuPanel/StartPage/Start");
    auto moves = [&](float seconds) {
        const float x = cloud.localPosition.x;
        bool breathed = false;
        const float scale = start.localScale.x;
        for (float s = 0; s < seconds; s += 0.1f) {
            m.t.StepSeconds(0.1f);
            breathed = breathed || start.localScale.x != scale;
        }
        return std::make_pair(cloud.localPosition.x != x, breathed);
    };
    EXPECT_EQ(moves(2), std::make_pair(false, false)) << "the consent card covers the menu";
    m.Hold("Privacy/Block/Card/Accept", 1.6f);
    ASSERT_FALSE(m.Get("Privacy/Block").activeInHierarchy());
    EXPECT_EQ(moves(2), std::make_pair(true, true));
    m.Tap("Menu/MenuPanel/StartPage/Parents");
    ASSERT_TRUE(m.Get("ParentControl/Gate").activeInHierarchy());
    m.t.StepSeconds(0.2f);
    EXPECT_EQ(moves(1), std::make_pair(false, false)) << "the grown-ups' gate covers it";
}

TEST(MenuScene, EveryTileIsOnScreenAndBigOnceTheListIsShown) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2048, 1536}, std::pair{2560, 1080}}) {
        MenuScene m(true);
        m.t.world().SetScreenSize(w, h);
        m.t.store->SetInt("fromGame", 1);
        m.Start();
        EXPECT_FLOAT_EQ(m.PanelY(), -2000);
        EXPECT_EQ(m.t.store->GetInt("fromGame", 9), 0);
        auto* cam = m.t.world().MainCamera();
        ASSERT_NE(cam, nullptr);
        float halfH = cam->orthographicSize, halfW = halfH * cam->Aspect();
        auto& board = m.Get("Menu/MenuPanel/GameList/Board");
        ASSERT_EQ(board.children().size(), 16u);  // the frame and fifteen tiles
        for (GameObject* tile : board.children()) {
            auto* r = tile->Get<engine::SpriteRenderer>();
            engine::Vec2 c = r->BoundsCenter(), e = r->BoundsExtents();
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + tile->name);
            EXPECT_LE(std::abs(c.x) + e.x, halfW);
            EXPECT_LE(std::abs(c.y) + e.y, halfH);
            if (tile->name != "Frame") {
                EXPECT_NE(tile->Get<engine::Button>(), nullptr);
                EXPECT_GE(2 * e.x, 0.18f * 2 * halfH) << "a tile is about a fifth of the screen's height or more";
            }
        }
    }
}

TEST(MenuScene, AfterAFirstScoreTheRatePromptLeadsFiveStarsToTheStore) {
    MenuScene m(true);
    m.t.store->SetInt("FirstPlay", 1);
    m.Start();
    GameObject& prompt = m.Get("RatePrompt/RateRoot");
    ASSERT_TRUE(prompt.activeInHierarchy());

    // Taps behind the prompt go nowhere.
    m.Tap("Menu/MenuPanel/StartPage/Start");
    m.t.StepSeconds(2);
    EXPECT_FLOAT_EQ(m.PanelY(), 0);

    m.Tap("RatePrompt/RateRoot/Card/Rate");  // not usable before a star
    EXPECT_TRUE(prompt.activeInHierarchy());
    m.Tap("RatePrompt/RateRoot/Card/Stars/Star4");
    m.Tap("RatePrompt/RateRoot/Card/Stars/Star5");
    EXPECT_TRUE(m.Get("RatePrompt/RateRoot/Card/Stars/Star5/Lit").activeSelf());
    // Five stars ask the gate first: a wrong year or the close control go back to the prompt.
    GameObject& gate = m.Get("ParentControl/Gate");
    m.Tap("RatePrompt/RateRoot/Card/Rate");
    ASSERT_TRUE(gate.activeInHierarchy());
    m.TypeYear("2020");
    EXPECT_FALSE(gate.activeInHierarchy());
    EXPECT_TRUE(prompt.activeInHierarchy());
    m.Tap("RatePrompt/RateRoot/Card/Rate");
    m.t.StepSeconds(0.5f);
    m.Tap("ParentControl/Gate/Card/Close");
    EXPECT_TRUE(prompt.activeInHierarchy());
    EXPECT_TRUE(m.t.opener.opened.empty());
    EXPECT_EQ(m.t.store->GetInt("RateGood"), 0);

    m.Tap("RatePrompt/RateRoot/Card/Rate");
    m.TypeYear("1985");
    EXPECT_FALSE(prompt.activeInHierarchy());
    EXPECT_EQ(m.t.opener.opened, std::vector<std::string>{"market://details?id=com.playroom.toddlers"});
    EXPECT_EQ(m.t.store->GetInt("RateGood"), 1);
}

TEST(MenuScene, TheGrownUpsControlOpensTheGateAndAYearOfBirthOpensTheCorner) {
    MenuScene m(true);
    m.Start();
    GameObject& gate = m.Get("ParentControl/Gate");
    GameObject& corner = m.Get("Corner/Page");
    EXPECT_FALSE(gate.activeInHierarchy());
    m.Tap("Menu/MenuPanel/StartPage/Parents");
    ASSERT_TRUE(gate.activeInHierarchy());
    m.t.StepSeconds(0.5f);

    for (const char* key : {"Key1", "Key9"}) m.Tap(std::string("ParentControl/Gate/Card/Pad/") + key);
    EXPECT_EQ(m.Get("ParentControl/Gate/Card/Year").Get<engine::TextLabel>()->text(), "19");
    m.Tap("ParentControl/Gate/Card/Close");
    EXPECT_FALSE(gate.activeInHierarchy());
    EXPECT_FALSE(corner.activeInHierarchy());

    m.Tap("Menu/MenuPanel/StartPage/Parents");
    m.t.StepSeconds(0.5f);
    for (const char* key : {"Key8", "Key5"}) m.Tap(std::string("ParentControl/Gate/Card/Pad/") + key);
    EXPECT_FALSE(gate.activeInHierarchy());
    ASSERT_TRUE(corner.activeInHierarchy());
    EXPECT_TRUE(m.t.opener.opened.empty()) << "the corner itself is no outside page";

    // Its entries lead on to the outside pages; the store's rating page opens only from here.
    m.t.StepSeconds(0.5f);
    for (const char* entry : {"Policy", "Terms", "Rate"}) m.Tap(std::string("Corner/Page/Card/") + entry);
    EXPECT_EQ(m.t.opener.opened, (std::vector<std::string>{"https://playroom.example/privacy-policy",
                                                           "https://playroom.example/tou",
                                                           "market://details?id=com.playroom.toddlers"}));
    EXPECT_EQ(m.t.store->GetInt("RateGood"), 1);
    m.Tap("Corner/Page/Card/Close");
    EXPECT_FALSE(corner.activeInHierarchy());
}

TEST(MenuScene, TheConsentLinksOpenTheirPagesAndTheSettingsSwitchMusic) {
    MenuScene m(false);
    m.Start();
    // Each link asks the gate; only a passed year opens its page, once.
    GameObject& gate = m.Get("ParentControl/Gate");
    m.Tap("Privacy/Block/Card/Policy");
    ASSERT_TRUE(gate.activeInHierarchy());
    m.TypeYear("2024");  // too young
    EXPECT_FALSE(gate.activeInHierarchy());
    m.Tap("Privacy/Block/Card/Terms");
    m.t.StepSeconds(0.5f);
    m.Tap("ParentControl/Gate/Card/Close");
    EXPECT_TRUE(m.t.opener.opened.empty());
    m.Tap("Privacy/Block/Card/Policy");
    m.TypeYear("1979");
    m.Tap("Privacy/Block/Card/Terms");
    m.TypeYear("1979");
    EXPECT_EQ(m.t.opener.opened, (std::vector<std::string>{"https://playroom.example/privacy-policy",
                                                           "https://playroom.example/tou"}));
    EXPECT_TRUE(m.Get("Privacy/Block").activeInHierarchy());
    m.Hold("Privacy/Block/Card/Accept", 1.6f);

    // The music and sound switches are the grown-ups', in their corner.
    m.t.StepSeconds(0.5f);
    m.Tap("Menu/MenuPanel/StartPage/Parents");
    m.TypeYear("1979");
    ASSERT_TRUE(m.Get("Corner/Page").activeInHierarchy());
    m.t.StepSeconds(0.5f);  // let the card pop up
    m.Tap("Corner/Page/Card/Music");
    EXPECT_EQ(m.t.store->GetInt("music"), 1);
    EXPECT_FLOAT_EQ(m.t.mixer.playlistsVolume, 0);
    EXPECT_FLOAT_EQ(m.t.mixer.groupsVolume, 1);
    EXPECT_FLOAT_EQ(m.Get("Corner/Page/Card/Music").Get<engine::SpriteRenderer>()->color.a, 0.5f);
}

namespace {

// The screen rectangle (pixels) of an object's collider.
struct ScreenBox {
    float x0, y0, x1, y1;
};
ScreenBox OnScreenBox(const engine::World& w, const GameObject& o) {
    auto* c = o.Get<engine::BoxCollider>();
    auto* cam = w.MainCamera();
    ScreenBox b{1e9f, 1e9f, -1e9f, -1e9f};
    for (float sx : {-0.5f, 0.5f}) {
        for (float sy : {-0.5f, 0.5f}) {
            engine::Vec3 p = o.WorldMatrix().Point({c->offset.x + sx * c->size.x, c->offset.y + sy * c->size.y, 0});
            engine::Vec2 s = cam->WorldToScreen(p);
            b = {std::min(b.x0, s.x), std::min(b.y0, s.y), std::max(b.x1, s.x), std::max(b.y1, s.y)};
        }
    }
    return b;
}

void Controls(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.Get<engine::Button>() && o.Get<engine::BoxCollider>()) out.push_back(&o);
    for (GameObject* c : o.children()) Controls(*c, out);
}

}  // namespace

TEST(MenuScene, EveryControlOfEveryCardIsOnScreenOnEveryShape) {
    const std::pair<int, int> shapes[] = {{2560, 1080}, {1920, 1080}, {2048, 1536}, {1536, 2048},
                                          {1080, 1920}, {2340, 1080}, {1080, 2340}};
    const char* const cards[] = {"Privacy/Block", "RatePrompt/RateRoot", "ParentControl/Gate", "Corner/Page",
                                 "Corner/Ask"};
    for (auto [w, h] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Every card at once, popped up on a landscape screen, then the screen turns to this shape:
        // an upright phone stops time behind its turn picture, but the cards fit all the same.
        MenuScene m(false);
        m.t.store->SetInt("FirstPlay", 1);
        m.Start();
        m.t.world().FindComponent<ParentControlManager>()->PrepareForRateUs();
        auto* corner = m.t.world().FindComponent<ParentsCorner>();
        corner->Open();
        corner->AskForget();
        m.t.StepSeconds(0.5f);
        m.t.world().SetScreenSize(w, h);
        m.t.Step(2);
        for (const char* card : cards) {
            std::vector<GameObject*> controls;
            Controls(m.Get(card), controls);
            EXPECT_GE(controls.size(), 2u) << card;
            for (GameObject* c : controls) {
                SCOPED_TRACE(c->Path());
                ScreenBox b = OnScreenBox(m.t.world(), *c);
                EXPECT_GE(b.x0, 0);
                EXPECT_GE(b.y0, 0);
                EXPECT_LE(b.x1, w);
                EXPECT_LE(b.y1, h);
                EXPECT_GE(std::min(b.x1 - b.x0, b.y1 - b.y0), 48) << "big enough for a finger";
            }
        }
    }
}

// A build without page addresses shows its own policy and terms after the gate, in the reader's
// language, and opens nothing.
TEST(MenuScene, WithoutAddressesTheGateLeadsToTheGamesOwnPages) {
    content::SetLanguage("fr");
    MenuScene m(false, content::Settings{});
    m.Start();
    GameObject& page = m.Get("Privacy/TermsPage");
    EXPECT_FALSE(page.activeInHierarchy());
    m.Tap("Privacy/Block/Card/Terms");
    m.TypeYear("1979");
    ASSERT_TRUE(page.activeInHierarchy());
    auto* text = m.Get("Privacy/TermsPage/Card/Text").Get<engine::TextBox>();
    EXPECT_EQ(text->text(), content::Word("terms_text"));
    EXPECT_NE(text->text().find("gratuit"), std::string::npos);

    // A long page scrolls under a dragging finger, and no further than its end.
    ASSERT_GT(text->overflow(), 0);
    m.t.Drag(text->gameObject().Position().xy(), text->gameObject().Position().xy() + engine::Vec2{0, 5000}, 8);
    EXPECT_FLOAT_EQ(text->scroll(), text->overflow());
    m.Tap("Privacy/TermsPage/Card/Close");
    EXPECT_FALSE(page.activeInHierarchy());
    EXPECT_TRUE(m.Get("Privacy/Block").activeInHierarchy());
    EXPECT_TRUE(m.t.opener.opened.empty());
    content::SetLanguage("en");
}
