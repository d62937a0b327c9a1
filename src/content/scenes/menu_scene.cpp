// Scene 0, the menu. The stage plan, back to front:
//   the sky backdrop with the camera framed on it, the menu music, drifting clouds;
//   the tall menu panel: the start page (logo, start button, the grown-ups' padlock) and, 2000
//   units above it, the board with the fifteen game tiles;
//   the overlays, each on a shade that takes every touch meant for what lies behind it:
//   the rate prompt, the consent block, the grown-ups' corner and, frontmost, the gate.
//
// The menu is drawn at one unit per reference pixel of a 1080-pixel-tall screen. The panel moves
// to y -2000 to show the game list, which is why the list sits at panel y +2000.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/corner_page.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/scenes.h"
#include "content/services.h"
#include "content/settings.h"
#include "content/words.h"
#include "core/AudioComponents.h"
#include "core/SoundNames.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "framework/CameraManager.h"
#include "framework/CloudMovement.h"
#include "framework/ScreenLayout.h"
#include "core/EventsName.h"
#include "menu/GoodNight.h"
#include "menu/HoldToAccept.h"
#include "menu/LockPrivacy.h"
#include "menu/MainMenuManager.h"
#include "menu/MinigameButton.h"
#include "menu/ParentControlManager.h"
#include "menu/PopOnShow.h"
#include "menu/RatePanel.h"
#include "menu/RestBehindVeils.h"
#include "menu/ScrollText.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;
using GameType = MiniGameController::GameType;
using namespace menukit;

constexpr float kCameraSize = 540;

// Sorting orders: backdrop, clouds, the panel's pages, then the overlays (the corner's is in
// content/scenes/corner_page.h).
constexpr int kBackdropOrder = 0;
constexpr int kCloudOrder = 1;
constexpr int kPageOrder = 10;
constexpr int kRateOrder = 100;
constexpr int kGoodNightOrder = 104;  // over the board and the rate prompt, under the consent card and the gate
constexpr int kConsentOrder = 120;
constexpr int kOwnPageOrder = 140;  // the game's own policy and terms, in front of the consent card
constexpr int kGateOrder = 160;     // the gate, in front of whatever asked for it

// What the start page must always show whole: the logo and the start button below it.
constexpr engine::Vec2 kPlayAreaMin{-600, -505}, kPlayAreaMax{600, 505};

// The corner controls are laid out in points.
constexpr float kCornerPoints = kit::kCornerControlPoints;

// A control that breathes gently to say "press me". The breathing scales a holder, so that the
// control itself still dips under the finger.
engine::Button& BreathingControl(World& w, GameObject* parent, const std::string& name, const std::string& sprite,
                                 Vec3 pos, float scale, int order, SoundNames sound, engine::Action action) {
    auto& holder = w.Create(name, parent);
    holder.localPosition = pos;
    AddAnimator(holder, {clips::Calm(clips::Looping(clips::Pulse("Breathe")))}, "Breathe");
    return Control(w, &holder, "Button", sprite, {0, 0, 0}, scale, order, sound, std::move(action));
}

void AddClouds(World& w) {
    struct Cloud {
        int picture;
        Vec3 pos;
        float scale, speed;
    };
    // A calm sky: each cloud moves a pixel or so at a time, all of them on the beat the start
    // button breathes on, and the window redraws only the clouds that moved, so a menu nobody
    // touches draws a few frames a second.
    const Cloud clouds[] = {
        {1, {-1500, 390, 5}, 1.0f, 12}, {2, {-500, 460, 5}, 0.8f, 8},  {3, {400, 330, 5}, 0.9f, 18},
        {1, {1300, 440, 5}, 0.7f, 10},  {2, {-1100, 250, 5}, 0.6f, 20},
    };
    auto& sky = w.Create("Clouds");
    int i = 0;
    for (const Cloud& c : clouds) {
        auto& cloud = kit::Picture(w, &sky, "Cloud" + std::to_string(++i), "menu_cloud_" + std::to_string(c.picture),
                                   c.pos, c.scale, kCloudOrder);
        auto& drift = cloud.Add<CloudMovement>();
        drift._speed = c.speed;
        drift._dir = {1, 0, 0};
        drift.StepsPerSecond = clips::kLifeStepsPerSecond;  // on the start button's beat
    }
}

void AddGameList(World& w, GameObject& panel, MainMenuManager& menu) {
    auto& list = w.Create("GameList", &panel);
    list.localPosition = {0, -MainMenuManager::kListY, 0};

    // The board and its tiles shrink together on screens that cannot show the board whole (a
    // tablet held upright, a screen so wide that the camera shows less than the backdrop's
    // height), with a strip left above it for the way back.
    constexpr float kBoardHalfW = 1900 * 0.92f / 2;
    constexpr float kBoardHalfH = 1000 * 0.92f / 2;
    constexpr float kBackStrip = 130;
    auto& board = w.Create("Board", &list);
    auto& fit = board.Add<ScreenFit>();
    fit.Half = {kBoardHalfW + 10, kBoardHalfH + kBackStrip / 2};
    fit.Center = {0, kBackStrip / 2};
    fit.MarginPoints = 8;
    fit.Relative = true;
    kit::Picture(w, &board, "Frame", "list_board", {0, 0, 1}, 0.92f, kPageOrder);

    constexpr float kTileScale = 0.88f;  // 264 units: a big target for a small finger
    for (int i = 0; i < 15; ++i) {
        const GameTile& t = kGameTiles[i];
        int row = i / 5, col = i % 5;
        Vec3 pos{(col - 2) * 320.0f, (1 - row) * 280.0f, 0};
        std::string name = MiniGameController::GameTypeName(t.type);
        auto& tile = kit::Picture(w, &board, name, "game_tile", pos, kTileScale, kPageOrder + 1);
        kit::FitCollider(tile);
        auto& game = tile.Add<MinigameButton>();
        game.GameType = t.type;
        game._managerMenu = &menu;
        tile.Add<engine::Button>().AddListener({&game, "ClickOnGame", [&game] { game.ClickOnGame(); }});
        tile.Add<ButtonPlaySound>().SoundForThisButton = SoundNames::buttonclick1;
        kit::Picture(w, &tile, "Icon", t.icon, {0, 0, -0.1f}, 1, kPageOrder + 2);
    }

    // Back down to the start page.
    auto& back = Control(w, &list, "Back", "btn_back", {-900, 450, 0}, 0.8f, kPageOrder + 3, SoundNames::click,
                         {&menu, "ScrollToStart", [&menu] { menu.Scroll(0); }});
    kit::PinToCorner(back.gameObject(), {0, 0}, kCornerPoints, true);
}

void AddStartPage(World& w, GameObject& panel, MainMenuManager& menu, ParentControlManager& gate) {
    auto& page = w.Create("StartPage", &panel);
    kit::Picture(w, &page, "Logo", "menu_logo", {0, 160, 0}, 1, kPageOrder);
    BreathingControl(w, &page, "Start", "btn_start", {0, -330, 0}, 1, kPageOrder + 1, SoundNames::buttonclick1,
                     {&menu, "ScrollToList", [&menu] { menu.Scroll(MainMenuManager::kListY); }});

    // For grown-ups: the gate, and behind it their corner (the music and sound switches, the
    // pages outside the game, what was played).
    auto& parents = Control(w, &page, "Parents", "btn_parents", {-840, 430, 0}, 1, kPageOrder + 1, SoundNames::click,
                            {&gate, "PrepareForParents", [&gate] { gate.PrepareForParents(); }});
    kit::PinToCorner(parents.gameObject(), {0, 0}, kCornerPoints, true);
}

// The star controls call Star1 to Star5. (A table of member pointers here trips the compiler's
// bounds checker, which misreads its index.)
void ChooseStar(Star& stars, int n) {
    switch (n) {
        case 1: stars.Star1(); break;
        case 2: stars.Star2(); break;
        case 3: stars.Star3(); break;
        case 4: stars.Star4(); break;
        default: stars.Star5(); break;
    }
}

void AddRatePrompt(World& w, const Settings& settings) {
    auto& holder = w.Create("RatePrompt");
    auto& rate = holder.Add<RatePanel>();
    rate.storeUrl = settings.RatingPageUrl();

    auto& root = w.Create("RateRoot", &holder);
    root.localPosition = {0, 0, -20};
    auto& card = OverlayCard(w, root, "panel_rate", kRateOrder, 0.45f, {640, 380});

    // The question to the parent, beside the smiling sun of the card.
    Words(w, &card, "Question", "rate_question", {140, 165, -0.1f}, 760, 200, 46, kRateOrder + 2);

    auto& row = w.Create("Stars", &card);
    row.localPosition = {0, -10, -0.1f};
    auto& stars = row.Add<Star>();
    stars._chek = &rate;
    GameObject** lit[] = {&stars._star1, &stars._star2, &stars._star3, &stars._star4, &stars._star5};
    for (int n = 1; n <= 5; ++n) {
        std::string name = "Star" + std::to_string(n);
        auto& star = Control(w, &row, name, "star_off", {(n - 3) * 165.0f, 0, 0}, 1, kRateOrder + 2, SoundNames::click,
                             {&stars, name, [&stars, n] { ChooseStar(stars, n); }});
        auto& on = kit::Picture(w, &star.gameObject(), "Lit", "star_on", {0, 0, -0.1f}, 1, kRateOrder + 3);
        PopWhenShown(on);
        on.SetActive(false);
        *lit[n - 1] = &on;
    }

    auto& rateButton = Control(w, &card, "Rate", "btn_rate", {0, -205, -0.1f}, 0.9f, kRateOrder + 2,
                               SoundNames::buttonclick1,
                               {&rate, "RateButtonPressed", [&rate] { rate.RateButtonPressed(); }});
    rateButton.interactable = false;  // a star first
    stars._rate = &rateButton;

    Control(w, &card, "Close", "btn_close", {560, 300, -0.1f}, 0.8f, kRateOrder + 2, SoundNames::click,
            {&rate, "ClosePanel", [&rate] { rate.ClosePanel(); }});

    root.SetActive(false);
    rate._root = &root;
}

ParentControlManager& AddGate(World& w, const Settings& settings) {
    auto& holder = w.Create("ParentControl");
    auto& gate = holder.Add<ParentControlManager>();
    gate.earliestYear = settings.earliestYear;
    gate.ageThreshold = settings.ageThreshold;

    auto& root = w.Create("Gate", &holder);
    root.localPosition = {0, 0, -60};
    auto& card = OverlayCard(w, root, "panel_gate", kGateOrder, 0.55f, {520, 510});

    // The year typed so far, in the box at the top of the card.
    auto& labelObj = w.Create("Year", &card);
    labelObj.localPosition = {0, 355, -0.1f};
    auto& label = labelObj.Add<engine::TextLabel>();
    for (int d = 0; d <= 9; ++d)
        label.glyphs['0' + d] = kit::SpriteOf(w, "glyph_" + std::to_string(d));
    label.charHeight = 100;
    label.spacing = 12;
    label.sortingOrder = kGateOrder + 3;

    Words(w, &card, "Question", "gate_prompt", {0, 165, -0.1f}, 880, 130, 50, kGateOrder + 3, true);

    // Two rows of keys: 1 2 3 4 5 / 6 7 8 9 0, leaving room for the question above them.
    auto& pad = w.Create("Pad", &card);
    pad.localPosition = {0, -150, -0.1f};
    for (int d = 0; d <= 9; ++d) {
        int slot = d == 0 ? 9 : d - 1;
        Vec3 pos{(slot % 5 - 2) * 180.0f, 95.0f - (slot / 5) * 190.0f, 0};
        // A grown-up types with one finger; keys pressed while other fingers are on the screen
        // are a child's hands, and do not count.
        Control(w, &pad, "Key" + std::to_string(d), "key_" + std::to_string(d), pos, 0.85f, kGateOrder + 2,
                SoundNames::click, {&gate, "ButtonClick" + std::to_string(d), [&gate, &w, d] {
                    if (OnlyOneFingerDown(w)) gate.ButtonClick(d);
                }});
    }

    // Closing only hides the card; the digits typed so far stay.
    Control(w, &card, "Close", "btn_close", {440, 430, -0.1f}, 0.8f, kGateOrder + 2, SoundNames::click,
            {&root, "Hide", [&root] { root.SetActive(false); }});

    root.SetActive(false);
    gate._parentControl = &root;
    gate.InputLabel = &label;
    return gate;
}

// The game's own page about its policy or terms, shown while no address for it is set: a title,
// the text a grown-up drags up and down, and a close control.
GameObject& AddOwnPage(World& w, GameObject& holder, const std::string& name, const std::string& titleKey,
                       const std::string& textKey) {
    auto& page = w.Create(name, &holder);
    page.localPosition = {0, 0, -50};
    auto& card = OverlayCard(w, page, "panel_page", kOwnPageOrder, 0.6f, {710, 510});
    Words(w, &card, "Title", titleKey, {0, 405, -0.1f}, 1000, 80, 56, kOwnPageOrder + 2, true);
    auto& body = Words(w, &card, "Text", textKey, {-15, -50, -0.1f}, 1150, 760, 38, kOwnPageOrder + 2);
    body.align = engine::TextBox::Align::Left;
    body.scrolls = true;
    auto& grip = body.gameObject().Add<engine::BoxCollider>();
    grip.size = {body.width, body.height};
    body.gameObject().Add<ScrollText>().text = &body;
    Control(w, &card, "Close", "btn_close", {600, 405, -0.1f}, 0.8f, kOwnPageOrder + 3, SoundNames::click,
            {&page, "Hide", [&page] { page.SetActive(false); }});
    page.SetActive(false);
    return page;
}

void AddConsent(World& w, const Settings& settings) {
    auto& holder = w.Create("Privacy");
    auto& lock = holder.Add<LockPrivacy>();
    lock.policyUrl = settings.privacyPolicyUrl;
    lock.termsUrl = settings.termsOfUseUrl;

    auto& block = w.Create("Block", &holder);
    block.localPosition = {0, 0, -40};
    auto& card = OverlayCard(w, block, "panel_consent", kConsentOrder, 0.6f, {710, 460});
    Words(w, &card, "Words", "consent_text", {0, 15, -0.1f}, 1180, 190, 44, kConsentOrder + 3);

    // The two links on the left, each with its name under it.
    Control(w, &card, "Policy", "btn_policy", {-470, -175, -0.1f}, 0.9f, kConsentOrder + 2, SoundNames::click,
            {&lock, "ClickRead", [&lock] { lock.ClickRead(); }});
    Words(w, &card, "PolicyWords", "consent_policy", {-470, -320, -0.1f}, 360, 90, 34, kConsentOrder + 3).minSize = 24;
    Control(w, &card, "Terms", "btn_terms", {-100, -175, -0.1f}, 0.9f, kConsentOrder + 2, SoundNames::click,
            {&lock, "ClickReadTerms", [&lock] { lock.ClickReadTerms(); }});
    Words(w, &card, "TermsWords", "consent_terms", {-100, -320, -0.1f}, 360, 90, 34, kConsentOrder + 3).minSize = 24;

    // The tick on the right, well away from the start button that comes next (below the centre):
    // it accepts only when held, while its ring fills.
    constexpr Vec3 kTick{410, -170, -0.1f};
    auto& ringObj = w.Create("Ring", &card);
    ringObj.localPosition = kTick;
    kit::Picture(w, &ringObj, "Track", "hold_track", {0, 0, 0}, 0.72f, kConsentOrder + 2);
    auto& tick = kit::Picture(w, &card, "Accept", "btn_accept", kTick, 0.82f, kConsentOrder + 3);
    kit::FitCollider(tick, 1.2f);
    auto& hold = tick.Add<HoldToAccept>();
    constexpr int kDots = 24;
    constexpr float kRadius = 160 * 0.72f;
    for (int i = 0; i < kDots; ++i) {
        float a = 1.5707963f - 6.2831853f * (static_cast<float>(i) + 0.5f) / kDots;  // clockwise from the top
        auto& dot = kit::Picture(w, &ringObj, "Dot" + std::to_string(i), "hold_dot",
                                 {kRadius * std::cos(a), kRadius * std::sin(a), -0.05f}, 0.9f, kConsentOrder + 4);
        hold.ring.push_back(&dot);
    }
    hold.hint = &Words(w, &card, "HoldWords", "hold_to_accept", {410, -345, -0.1f}, 480, 60, 36,
                       kConsentOrder + 3, true)
                     .gameObject();
    hold.onAccept = {&lock, "ClickYes", [&lock] { lock.ClickYes(); }};
    lock.Block = &block;

    lock.policyPage = &AddOwnPage(w, holder, "PolicyPage", "policy_title", "policy_text");
    lock.termsPage = &AddOwnPage(w, holder, "TermsPage", "terms_title", "terms_text");
}

// The goodnight picture, in front of the board when the play time is used up: a sky turning from
// dusk to night over the whole screen, and on it, fitted to the screen, the sun going to sleep
// behind the hills, the moon and the stars. Only the padlock answers, for a grown-up.
void AddGoodNight(World& w, const Settings& settings, ParentControlManager& gate) {
    auto& holder = w.Create("GoodNight");
    auto& night = holder.Add<GoodNight>();
    night.startingMinutes = settings.dailyLimitMinutes;
    night.openEvent = EventName(EventsName::ParentOpen);

    auto& picture = w.Create("Picture", &holder);
    picture.localPosition = {0, 0, -30};
    constexpr float kReach = 40000;  // past every edge of every screen
    auto& sky = kit::Picture(w, &picture, "Sky", "veil", {0, 0, 0.5f}, kReach, kGoodNightOrder);
    sky.Add<engine::BoxCollider>().size = {1, 1};  // the board behind does not answer
    night._sky = sky.Get<engine::SpriteRenderer>();

    // Laid out around the sun's bed: the crest of the middle hill at y -190.
    auto& scene = w.Create("Scene", &picture);
    auto& fit = scene.Add<ScreenFit>();
    fit.Half = {680, 440};
    fit.MarginPoints = 0;
    constexpr float kCrest = -190, kHillsY = kCrest - 134;  // night_hills: crest 134 above its middle
    const engine::Vec3 stars[] = {
        {-560, 330, 0}, {-400, 190, 0}, {-250, 390, 0}, {-70, 415, 0}, {170, 430, 0}, {270, 330, 0},
        {630, 390, 0},  {620, 110, 0},  {-640, 60, 0},
        {-950, 300, 0}, {980, 220, 0},  {-1120, 110, 0}, {1150, 400, 0},  // out to the sides, for a wide screen
        // and higher up, for a tall one
        {-420, 620, 0}, {-120, 760, 0}, {300, 650, 0},  {520, 880, 0}, {-560, 930, 0},
    };
    int i = 0;
    for (const engine::Vec3& at : stars) {
        float scale = i % 3 == 0 ? 1.0f : i % 3 == 1 ? 0.7f : 0.55f;
        night._stars.push_back(&kit::Picture(w, &scene, "Star" + std::to_string(++i), "night_star", at, scale,
                                             kGoodNightOrder + 1));
    }
    night._moon = &kit::Picture(w, &scene, "Moon", "night_moon", {450, 250, 0}, 1, kGoodNightOrder + 1);
    night._sun = &kit::Picture(w, &scene, "Sun", "night_sun", {0, kCrest + 160, 0}, 1, kGoodNightOrder + 2);
    for (int b = 0; b < 3; ++b)
        night._bubbles.push_back(&kit::Picture(w, &scene, "Bubble" + std::to_string(b + 1), "night_bubble",
                                               {170, kCrest + 330, 0}, 1, kGoodNightOrder + 3));
    auto& hills = kit::Picture(w, &scene, "Hills", "night_hills", {0, kHillsY, 0}, 1, kGoodNightOrder + 4);
    // The ground goes on below the hills, in the colour of their foot.
    auto& ground = kit::Picture(w, &hills, "Ground", "veil", {0, -300 - kReach / 2, 0}, 1, kGoodNightOrder + 4);
    ground.localScale = {kReach, kReach, 1};
    ground.Get<engine::SpriteRenderer>()->color = {0.247f, 0.498f, 0.361f, 1};

    // The padlock, where it always is: for a grown-up, the way through the gate.
    auto& parents = Control(w, &picture, "Parents", "btn_parents", {0, 0, -0.1f}, 1, kGoodNightOrder + 6,
                            SoundNames::click, {&gate, "PrepareForParents", [&gate] { gate.PrepareForParents(); }});
    kit::PinToCorner(parents.gameObject(), {0, 0}, kCornerPoints);

    night._picture = &picture;
    picture.SetActive(false);
}

}  // namespace

void Menu(World& w) {
    const Settings& settings = CurrentSettings();

    AddServices(w);

    auto& backdrop = kit::Picture(w, nullptr, "Backdrop", "menu_backdrop", {0, 0, 10}, 1, kBackdropOrder);
    kit::ExtendScenery(w, backdrop);
    auto& cam = w.Create("Main Camera");
    cam.localPosition = {0, 0, -100};
    auto& camera = cam.Add<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    auto& framing = cam.Add<CameraManager>();
    framing._cameraBounds = backdrop.Get<engine::SpriteRenderer>();
    framing._camera = &camera;
    framing._alligning = CameraManager::Aligning::Center;
    framing.PlayAreaMin = kPlayAreaMin;
    framing.PlayAreaMax = kPlayAreaMax;

    w.Create("Music").Add<GameSceneMusicManager>().PlayList = PlayListNames::Music;
    AddClouds(w);

    // The overlays' holders stay active so that they keep listening; their panels come and go.
    auto& gate = AddGate(w, settings);
    AddRatePrompt(w, settings);
    AddConsent(w, settings);
    AddCorner(w, settings);
    AddGoodNight(w, settings, gate);

    auto& menuObj = w.Create("Menu");
    auto& menu = menuObj.Add<MainMenuManager>();
    auto& panel = w.Create("MenuPanel", &menuObj);
    menu._menuTransform = &panel;
    AddStartPage(w, panel, menu, gate);
    AddGameList(w, panel, menu);

    kit::AddTurnDevice(w);

    // The sky and the start button rest while a grown-ups' card is over them.
    auto& rest = w.Create("MenuLife").Add<RestBehindVeils>();
    for (auto* r : w.FindComponents<engine::SpriteRenderer>(true))
        if (r->gameObject().name == kShadeName) rest.Veils.push_back(&r->gameObject());
    for (auto* drift : w.FindComponents<CloudMovement>(true)) rest.Life.push_back(drift);
    if (GameObject* start = w.Find("Menu/MenuPanel/StartPage/Start")) rest.Life.push_back(start->Get<engine::Animator>());
}

}  // namespace content::scenes
