// The C++ half of the browser host: the draw commands the page paints, its debug view, the store
// kept in local storage, the address filter and the sound pump.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "platform/web/web_host.h"
#include "support/harness.h"

using engine::Vec2;
using engine::Vec3;
using platform::web::kCommandFloats;
using platform::web::kHeaderFloats;
using testsupport::TestWorld;

namespace {

// ---- draw commands

struct Placement {
    const char* what;
    Vec3 position;
    float degrees;
    Vec3 scale;
    bool flipX;
    Vec3 camera;
};

// GoogleTest finds this by its name and argument type and prints the placement's label in failure
// messages instead of its raw bytes.
void PrintTo(const Placement& p, std::ostream* os) { *os << p.what; }

class DrawCommands : public ::testing::TestWithParam<Placement> {};

// Applies the canvas transform of a command to a point of its source rectangle.
Vec2 Canvas(const float* c, float p, float q) {
    // c[5] to c[8] hold the turning and scaling part column by column, and c[9] and c[10] the
    // shift. This is the order in which a canvas takes its six transform values.
    return {c[5] * p + c[7] * q + c[9], c[6] * p + c[8] * q + c[10]};
}

TEST_P(DrawCommands, SourceRectangleLandsWhereTheQuadIsOnScreen) {
    const Placement& pl = GetParam();
    TestWorld t;
    t.camera->gameObject().localPosition = pl.camera;
    // A 200 x 100 rectangle of a sheet, not at its top-left corner.
    const engine::Sprite& sprite =
        t.sprites.Add({"leaf", 200, 100, 100, {0.25f, 0.5f}, "sheet", 40, 60});
    auto& o = t.Create("Leaf");
    o.localPosition = pl.position;
    o.localRotation = engine::Quat::FromZ(pl.degrees);
    o.localScale = pl.scale;
    auto& r = o.Add<engine::SpriteRenderer>();
    r.sprite = &sprite;
    r.flipX = pl.flipX;
    t.Step();

    platform::web::ImageTable images(t.sprites);
    std::vector<float> frame;
    const engine::DrawList& list = t.world().drawList();
    platform::web::WriteFrame(list, 1920, 1080, images, frame);
    // The first float of the header is the number of commands. With a single sprite in the world,
    // the frame must be exactly one header and one command long.
    ASSERT_EQ(frame[0], 1.0f);
    ASSERT_EQ(frame.size(), static_cast<size_t>(kHeaderFloats + kCommandFloats));
    const float* c = frame.data() + kHeaderFloats;
    EXPECT_EQ(c[0], 0.0f);  // the sheet is picture 0
    // c[1] to c[4] are the source rectangle within the sheet: its left and top, then its width and
    // height.
    EXPECT_EQ(c[1], 40.0f);
    EXPECT_EQ(c[2], 60.0f);
    EXPECT_EQ(c[3], 200.0f);
    EXPECT_EQ(c[4], 100.0f);

    // Picture rows run down while the quad's y runs up: the source's top-left corner is the
    // quad's (0, 1), and so on round the corners.
    const engine::Mat& m = list.items.at(0).toWorld;
    // p and q are pixels counted from the source rectangle's own corner, so they run from 0 to 200
    // and 0 to 100 and leave out the 40 and 60 of its place in the sheet. u and v name the same
    // corner on the unit quad.
    const struct {
        float p, q, u, v;
    } corners[] = {{0, 0, 0, 1}, {200, 0, 1, 1}, {0, 100, 0, 0}, {200, 100, 1, 0}};
    for (const auto& k : corners) {
        // The wanted point goes through the object's matrix and the draw list's camera, the other
        // one only through the floats the page receives. Comparing all four corners catches a
        // wrong turn, stretch or mirroring that a single point could miss.
        Vec2 want = list.WorldToScreen(m.Point({k.u, k.v, 0}).xy(), 1920, 1080);
        Vec2 got = Canvas(c, k.p, k.q);
        EXPECT_NEAR(got.x, want.x, 0.05f) << pl.what << " corner " << k.u << "," << k.v;
        EXPECT_NEAR(got.y, want.y, 0.05f) << pl.what << " corner " << k.u << "," << k.v;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, DrawCommands,
    ::testing::Values(Placement{"plain", {0, 0, 0}, 0, {1, 1, 1}, false, {0, 0, -10}},
                      Placement{"moved and turned", {3, -1.5f, 0}, 90, {1, 1, 1}, false, {0, 0, -10}},
                      Placement{"stretched and tilted", {-2, 2, 0}, 30, {2, 0.5f, 1}, false, {0, 0, -10}},
                      Placement{"mirrored", {1, 1, 0}, 0, {1, 1, 1}, true, {0, 0, -10}},
                      Placement{"camera away from the middle", {5, 4, 0}, -45, {1.5f, 1.5f, 1}, false, {4, 3, -10}}),
    [](const ::testing::TestParamInfo<Placement>& i) {
        // GoogleTest doesn't accept spaces in the names of parameterized tests, so "moved and
        // turned" becomes "moved_and_turned".
        std::string n = i.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(DrawCommandsTest, OrderColourTintAndPicturesOutsideTheCatalogue) {
    TestWorld t;
    const engine::Sprite& cup = t.sprites.Add({"cup", 50, 50, 100, {0.5f, 0.5f}, "", 0, 0});
    const engine::Sprite& cupOutline = t.sprites.Add({"cup_place", 50, 50, 100, {0.5f, 0.5f}, "cup", 0, 0});
    const engine::Sprite stray{"stray", 10, 10, 100, {0.5f, 0.5f}, "", 0, 0};  // not in the catalogue

    auto add = [&](const char* name, const engine::Sprite& s, int order, engine::Color color) {
        auto& r = t.Create(name).Add<engine::SpriteRenderer>();
        r.sprite = &s;
        r.sortingOrder = order;
        r.color = color;
    };
    // The sprites are created with sorting orders 5, 1, 9 and 3, so creation order can't pass for
    // drawing order. Hidden has alpha 0 and would otherwise fall between the outline and the cup.
    add("Cup", cup, 5, {1, 1, 1, 0.5f});
    add("Outline", cupOutline, 1, {0.2f, 0.2f, 0.2f, 0.6f});
    add("Stray", stray, 9, {1, 1, 1, 1});
    add("Hidden", cup, 3, {1, 1, 1, 0});
    t.Step();

    platform::web::ImageTable images(t.sprites);
    ASSERT_EQ(images.names(), (std::vector<std::string>{"cup"}));  // both sprites are one picture
    std::vector<float> frame;
    platform::web::WriteFrame(t.world().drawList(), 1920, 1080, images, frame);
    ASSERT_EQ(frame[0], 3.0f);  // the invisible one is left out
    const engine::Color bg = t.world().drawList().background;
    EXPECT_EQ(frame[1], bg.r);
    EXPECT_EQ(frame[3], bg.b);

    // Commands lie back to back after the header, each kCommandFloats long.
    auto cmd = [&](int i) { return frame.data() + kHeaderFloats + i * kCommandFloats; };
    // Back to front: the outline, the cup, the stray.
    EXPECT_EQ(cmd(0)[0], 0.0f);
    // c[15] tells whether a tint is needed, and c[11] to c[14] carry the colour with its alpha
    // last. The cup below shows that alpha alone is no tint: it is half transparent, yet its flag
    // stays 0.
    EXPECT_EQ(cmd(0)[15], 1.0f);  // tinted
    EXPECT_FLOAT_EQ(cmd(0)[11], 0.2f);
    EXPECT_FLOAT_EQ(cmd(0)[14], 0.6f);
    EXPECT_EQ(cmd(1)[0], 0.0f);
    EXPECT_EQ(cmd(1)[15], 0.0f);  // white: drawn as it is
    EXPECT_FLOAT_EQ(cmd(1)[14], 0.5f);
    // A sprite the image table doesn't know still gets its command, with -1 as the picture number.
    EXPECT_EQ(cmd(2)[0], -1.0f);

    // A screen of no size (a hidden page) paints nothing but keeps the background.
    platform::web::WriteFrame(t.world().drawList(), 0, 0, images, frame);
    // The same vector still held three commands from the call above, so this also checks that
    // WriteFrame replaces old contents instead of adding to them.
    EXPECT_EQ(frame.size(), static_cast<size_t>(kHeaderFloats));
    EXPECT_EQ(frame[0], 0.0f);
}

// ---- the debug view

class Piece : public Pickable {};

TEST(DebugViewTest, ReportsControlsPiecesAndPlacesInScreenPixels) {
    TestWorld t;
    MiniGameController::Score = 4;
    auto& accept = t.Create("Block");
    // The quotes and the backslash in the name must come out escaped, or the JSON would break.
    auto& yes = t.Create("Say \"yes\"\\", &accept);
    yes.localPosition = {-5, 0, 0};
    // A control is reported at its collider's centre, not at the object's position: (-5, 0) plus
    // (1, 1) is (-4, 1), which gives x = 960 - 432 = 528 and y = 540 - 108 = 432.
    yes.Add<engine::BoxCollider>().offset = {1, 1};
    int clicks = 0;
    yes.Add<engine::Button>().AddListener({&clicks, "ClickYes", [&clicks] { ++clicks; }});

    auto& place = t.Create("Place");
    place.localPosition = {2.5f, -2.5f, 0};
    auto& piece = t.Create("Apple");
    piece.localPosition = {0, 0, 0};
    // A piece reports both points: x and y stay at the object, 960 and 540, while grabX follows
    // the collider half a unit to the right, 960 + 54 = 1014.
    piece.Add<engine::BoxCollider>().offset = {0.5f, 0};
    auto& p = piece.Add<Piece>();
    p._pickablePlace = &place;
    p.IsSet = true;

    auto& off = t.Create("Off");
    off.Add<engine::BoxCollider>().enabled = false;
    t.Step();

    const std::string s = platform::web::StateJson(t.world());
    // The score is static and would carry over into later tests, so it is put back as soon as the
    // text has been taken.
    MiniGameController::Score = 0;
    // 1920 x 1080 with orthographic size 5: 108 pixels to a unit, the middle at (960, 540).
    EXPECT_NE(s.find("\"score\":4"), std::string::npos) << s;
    EXPECT_NE(s.find("{\"path\":\"Block/Say \\\"yes\\\"\\\\\",\"x\":528.00,\"y\":432.00,"
                     "\"kinds\":[\"BoxCollider\",\"Button\"],\"usable\":true,\"calls\":[\"ClickYes\"]}"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("{\"path\":\"Apple\",\"x\":960.00,\"y\":540.00,\"grabX\":1014.00,\"grabY\":540.00,"
                     "\"kind\":\"Piece\",\"set\":true,\"collected\":false,\"dragging\":false,\"grabbable\":true,"
                     "\"place\":{\"path\":\"Place\",\"x\":1230.00,\"y\":810.00}}"),
              std::string::npos)
        << s;
    EXPECT_EQ(s.find("\"Off\""), std::string::npos) << "a switched-off collider is not a control";

    EXPECT_EQ(platform::web::ObjectJson(t.world(), "Place"),
              "{\"path\":\"Place\",\"active\":true,\"x\":1230.00,\"y\":810.00}");
    EXPECT_EQ(platform::web::ObjectJson(t.world(), "Nowhere/Else"), "null");
    EXPECT_EQ(platform::web::JsonString(std::string("a\nb\x01", 4)), "\"a\\nb\\u0001\"");
}

// ---- the store in local storage

struct FakeStorage : platform::web::KeyedStorage {
    std::map<std::string, std::string> items;
    // While this is true, Set refuses and keeps the old value, much as a browser's storage does
    // past its quota.
    bool full = false;
    std::optional<std::string> Get(const std::string& key) override {
        auto it = items.find(key);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    bool Set(const std::string& key, const std::string& value) override {
        if (full) return false;
        items[key] = value;
        return true;
    }
};

TEST(WebStoreTest, KeepsEveryValueAcrossRestarts) {
    FakeStorage storage;
    testsupport::CaptureLog log;
    // The explicit length keeps the zero byte in the middle, where a plain C string would end
    // after "zero". The last byte, 0xff, can't occur in UTF-8, so values must survive as bytes and
    // not just as text.
    const std::string odd("zero\0byte, 100% and \xc3\xa9\xff", 24);
    {
        // This store is gone before the next one opens, so the values below can only have come
        // through the storage.
        engine::KeyValueStore store(std::make_unique<platform::web::WebStoreBackend>(storage, "playroom.store"), &log);
        store.SetInt("GameCounter", 3);
        store.SetString("odd", odd);
        store.SetBool("IsMusic", false);
    }
    // What goes to local storage is text without zero bytes or bytes that are not plain ASCII.
    for (unsigned char c : storage.items.at("playroom.store")) EXPECT_TRUE(c != 0 && c < 0x80);

    engine::KeyValueStore again(std::make_unique<platform::web::WebStoreBackend>(storage, "playroom.store"), &log);
    EXPECT_EQ(again.GetInt("GameCounter"), 3);
    EXPECT_EQ(again.GetString("odd"), odd);
    // The fallback is true, so getting false proves that the value was stored and read back.
    EXPECT_FALSE(again.GetBool("IsMusic", true));
    EXPECT_TRUE(log.errors.empty());
}

TEST(WebStoreTest, DamagedStoreIsSetAsideAndAFullStorageIsReported) {
    FakeStorage storage;
    storage.items["playroom.store"] = "GameCounter\ti\t7\n#garbage";
    testsupport::CaptureLog log;
    engine::KeyValueStore store(std::make_unique<platform::web::WebStoreBackend>(storage, "playroom.store"), &log);
    EXPECT_FALSE(store.HasKey("GameCounter"));
    // The damaged text is kept unchanged under a second key, and even its readable first line
    // isn't loaded.
    EXPECT_EQ(storage.items.at("playroom.store.bad"), "GameCounter\ti\t7\n#garbage");
    EXPECT_FALSE(log.errors.empty());

    // Storage fills up only now, since setting the damaged text aside needed a working Set.
    storage.full = true;
    store.SetInt("GameCounter", 1);
    EXPECT_TRUE(store.lastSaveFailed());
    EXPECT_EQ(store.GetInt("GameCounter"), 1);  // the game goes on with the value in memory
}

TEST(WebStoreTest, TextEncodingRoundTripsAndLeavesBrokenEscapesAlone) {
    using B = platform::web::WebStoreBackend;
    // The percent sign is escaped as well; otherwise decoding couldn't tell a real one from the
    // start of an escape.
    EXPECT_EQ(B::Encode(std::string("a%\0\x80", 4)), "a%25%00%80");
    EXPECT_EQ(B::Decode("a%25%00%80"), std::string("a%\0\x80", 4));
    // An escape needs two hex digits after the percent sign. Here a space follows the first and
    // nothing the second; below, "zz" isn't hex and "4" is one digit short.
    EXPECT_EQ(B::Decode("50% off%"), "50% off%");
    EXPECT_EQ(B::Decode("%zz%4"), "%zz%4");
}

// ---- outside pages

TEST(BrowserOpenerTest, OnlyWebAndStoreAddressesLeaveTheGame) {
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://example.org/privacy-policy", true},
        {"http://example.org/tou", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"market://details?id=org.example.playroom", true},
        {"javascript:alert(1)", false},
        {"data:text/html,hi", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> opened;
        testsupport::CaptureLog log;
        // The opener hands accepted addresses to this callback, so the test only collects them and
        // no page opens.
        platform::web::BrowserOpener opener([&](const std::string& a) { opened.push_back(a); }, &log);
        opener.Open(c.address);
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.address;
        // A refused address leaves exactly one error line, an accepted one none.
        EXPECT_EQ(log.errors.size(), c.opened ? 0u : 1u) << c.address;
    }
}

// ---- sound

// Writes a ramp: frame n of its output is n on the left and -n on the right.
class RampMixer : public testsupport::RecordingMixer {
public:
    explicit RampMixer(int rate) : rate_(rate) {}
    int SampleRate() const override { return rate_; }
    void Render(float* stereo, int frames) override {
        // next_ runs on from call to call, so each sample's value tells which frame it is, and a
        // frame lost or repeated between two buffers shows up as a wrong number.
        for (int i = 0; i < frames; ++i, ++next_) {
            stereo[2 * i] = static_cast<float>(next_);
            stereo[2 * i + 1] = -static_cast<float>(next_);
        }
        rendered += frames;
    }
    long rendered = 0;

private:
    int rate_;
    long next_ = 0;
};

TEST(AudioPumpTest, SameRatePassesStraightThrough) {
    RampMixer mixer(44100);
    platform::web::AudioPump pump(mixer);
    // This takes frames 0 to 99, so the next buffer starts at 100. Its last right-hand sample,
    // out[99], belongs to frame 149.
    pump.Render(100, 44100);
    const float* out = pump.Render(50, 44100);
    EXPECT_EQ(out[0], 100.0f);
    EXPECT_EQ(out[99], -149.0f);
    EXPECT_EQ(mixer.rendered, 150);
}

TEST(AudioPumpTest, OtherRatesJoinBuffersWithoutAJump) {
    for (int outputRate : {48000, 22050, 96000}) {
        RampMixer mixer(44100);
        platform::web::AudioPump pump(mixer);
        const double step = 44100.0 / outputRate;
        // k counts output frames across all the buffers and isn't reset between them, so the
        // expected ramp runs straight over each join.
        long k = 0;
        for (int frames : {1024, 333, 2048, 1, 4096}) {
            const float* out = pump.Render(frames, outputRate);
            for (int i = 0; i < frames; ++i, ++k) {
                // Blending two neighbours on a straight ramp gives the exact value in between, so
                // output frame k should read k * step. The tolerance grows with the value, as
                // float rounding does.
                ASSERT_NEAR(out[2 * i], k * step, 1e-3 * (1 + k * step)) << outputRate << " frame " << k;
                ASSERT_NEAR(out[2 * i + 1], -k * step, 1e-3 * (1 + k * step)) << outputRate << " frame " << k;
            }
        }
        // The mixer is asked only for what is used, give or take the two frames being blended.
        EXPECT_NEAR(static_cast<double>(mixer.rendered), k * step, 2.0) << outputRate;
    }
}

}  // namespace
