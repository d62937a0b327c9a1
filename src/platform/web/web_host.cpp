/*
 * Turns the game's state into flat data a page can paint, play or inspect, and filters what the
 * page hands back. WriteFrame reduces a draw list to floats that refer to pictures by their
 * ImageTable index and to lines of text by their position in `texts`, so the floats, the names and
 * the texts belong together. StateJson and ObjectJson read the world through the same small
 * helpers, which keeps their positions consistent. AudioPump::Render carries unread source frames
 * and a fractional position from one call to the next, so its calls must follow playback order.
 */
#include "platform/web/web_host.h"

#include <cmath>
#include <cstdio>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

#include "content/settings.h"
#include "content/words.h"
#include "engine/input.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"
#include "framework/TurnDevice.h"
#include "menu/HoldToAccept.h"
#include "menu/MinigameButton.h"

namespace platform::web {

// ---- pictures and draw commands

ImageTable::ImageTable(const engine::SpriteCatalog& catalog) {
    for (const engine::Sprite& s : catalog.all()) {
        const std::string& name = s.ImageName();
        // Sprites cut from the same picture share one entry. The index is the size of names_
        // before the push, so both containers stay in step: pictures A, A, B give A = 0 and B = 1.
        if (index_.emplace(name, static_cast<int>(names_.size())).second) names_.push_back(name);
    }
}

int ImageTable::IndexOf(const engine::Sprite& sprite) const {
    auto it = index_.find(sprite.ImageName());
    return it == index_.end() ? -1 : it->second;
}

std::string ImageTable::NamesJson() const {
    std::string out = "[";
    for (size_t i = 0; i < names_.size(); ++i) {
        if (i) out += ',';
        out += JsonString(names_[i]);
    }
    return out + "]";
}

void WriteFrame(const engine::DrawList& list, int screenW, int screenH, const ImageTable& images,
                std::vector<float>& out, std::vector<std::string>* texts) {
    // Both outputs are emptied before the screen size is checked, so a call without a usable
    // screen leaves a valid frame of zero commands with its background, not the previous frame's
    // contents.
    if (texts) texts->clear();
    out.clear();
    out.resize(kHeaderFloats, 0.0f);
    out[1] = list.background.r;
    out[2] = list.background.g;
    out[3] = list.background.b;
    if (screenW <= 0 || screenH <= 0) return;

    // World to screen is a uniform scale with y flipped plus an offset; take it from three points
    // so that it is exactly the mapping the colliders and the camera use.
    const engine::Vec2 o = list.WorldToScreen({0, 0}, screenW, screenH);
    // Subtracting the image of the origin leaves pure directions: at 50 pixels per world unit, ex
    // is (50, 0) and ey is (0, -50).
    const engine::Vec2 ex = list.WorldToScreen({1, 0}, screenW, screenH) - o;
    const engine::Vec2 ey = list.WorldToScreen({0, 1}, screenW, screenH) - o;

    int count = 0;
    out.reserve(kHeaderFloats + list.items.size() * kCommandFloats);
    for (const engine::DrawItem& item : list.items) {
        // A text item that fails this test falls through to the sprite branch, where it is skipped
        // unless it also has a sprite.
        if (item.text && texts && item.color.a > 0) {
            // The line's box on screen: its left edge and middle, along and across the line.
            const engine::Mat& m = item.toWorld;
            // The columns of the matrix are the world images of the item's x and y unit vectors,
            // and its translation is the image of corner (0, 0).
            const engine::Vec2 wx{m.m[0][0], m.m[1][0]}, wy{m.m[0][1], m.m[1][1]}, wt{m.t.x, m.t.y};
            const engine::Vec2 u = ex * wx.x + ey * wx.y, v = ex * wy.x + ey * wy.y;
            const engine::Vec2 base = o + ex * wt.x + ey * wt.y;
            const float lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
            // The lengths are divisors below. Written as a negated comparison, the test rejects
            // NaN as well as zero.
            if (!(lu > 0) || !(lv > 0)) continue;
            const engine::Vec2 mid = base + v * 0.5f;
            // The size travels in the em alone, so the transform holds only unit directions. With
            // v = (0, -40) the line box is 40 pixels tall, the em is 40 / kLineBox, and the down
            // direction -v / lv is (0, 1).
            const float cmd[kCommandFloats] = {kTextCommand,
                                               static_cast<float>(texts->size()),
                                               lv / engine::kLineBox,
                                               item.text->bold ? 1.0f : 0.0f,
                                               0,
                                               u.x / lu, u.y / lu, -v.x / lv, -v.y / lv, mid.x, mid.y,
                                               item.color.r, item.color.g, item.color.b, std::fmin(item.color.a, 1.0f),
                                               0};
            // Must come after the command is built: the index stored there is the size of `texts`
            // before this push.
            texts->push_back(item.text->utf8);
            out.insert(out.end(), cmd, cmd + kCommandFloats);
            ++count;
            continue;
        }
        const engine::Sprite* s = item.sprite;
        // Invisible items cost no command, and the size check keeps the divisions by w and h below
        // valid.
        if (!s || item.color.a <= 0 || s->width <= 0 || s->height <= 0) continue;
        // The unit square (x right, y up over the picture) in screen pixels: corner (0,0) and
        // the images of the two unit vectors.
        const engine::Mat& m = item.toWorld;
        const engine::Vec2 wx{m.m[0][0], m.m[1][0]}, wy{m.m[0][1], m.m[1][1]}, wt{m.t.x, m.t.y};
        const engine::Vec2 u = ex * wx.x + ey * wx.y;  // screen image of the unit square's x
        const engine::Vec2 v = ex * wy.x + ey * wy.y;  // and of its y (up)
        const engine::Vec2 base = o + ex * wt.x + ey * wt.y;
        // The canvas draws the source rectangle at (p, q) in [0,w]x[0,h], q running down the
        // picture: unit x = p / w, unit y = 1 - q / h.
        const float w = s->width, h = s->height;
        // For a 100 x 50 picture with u = (200, 0), v = (0, -100) and base = (10, 300), this gives
        // a = 2, d = 2, e = 10 and f = 200. Source pixel (0, 0), the top left, lands at (10, 200),
        // and the bottom edge at y = 300.
        const float a = u.x / w, b = u.y / w;
        const float c = -v.x / h, d = -v.y / h;
        const float e = base.x + v.x, f = base.y + v.y;
        // The small margin lets a white that is off by rounding still count as untinted.
        const bool tinted = item.color.r < 0.999f || item.color.g < 0.999f || item.color.b < 0.999f;
        const float cmd[kCommandFloats] = {static_cast<float>(images.IndexOf(*s)),
                                           s->x, s->y, w, h, a, b, c, d, e, f,
                                           item.color.r, item.color.g, item.color.b, std::fmin(item.color.a, 1.0f),
                                           tinted ? 1.0f : 0.0f};
        out.insert(out.end(), cmd, cmd + kCommandFloats);
        ++count;
    }
    // Written last because skipped items make the count smaller than the size of the list.
    out[0] = static_cast<float>(count);
}

std::string TextsJson(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ',';
        out += JsonString(texts[i]);
    }
    return out + "]";
}

void ApplyPageSettings(std::string_view settingsText, bool found, std::string_view languages, engine::LogSink& log) {
    content::Settings s = found ? content::ParseSettings(std::string(settingsText), log) : content::Settings{};
    // Set after parsing, so it holds whatever the file said and also when there was no file.
    s.browser = true;
    content::SetCurrentSettings(std::move(s));
    std::vector<std::string> wanted;
    size_t pos = 0;
    // The last piece moves pos to size + 1, which ends the loop. A trailing comma leaves pos equal
    // to size, which substr still accepts, and the empty piece is dropped: "en-US,,de," yields
    // "en-US" and "de".
    while (pos <= languages.size()) {
        size_t comma = languages.find(',', pos);
        std::string_view one = languages.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        if (!one.empty()) wanted.emplace_back(one);
        pos = comma == std::string_view::npos ? languages.size() + 1 : comma + 1;
    }
    content::SetLanguage(content::PickLanguage(wanted));
}

// ---- the page's debug view

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (char ch : s) {
        // Without the cast, bytes of 0x80 and up could be negative where char is signed and be
        // taken for control characters. This way multi-byte UTF-8 passes through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

namespace {

std::string Number(double v) {
    // JSON has no way to write NaN or infinity, so the reader must expect null where a number
    // usually stands.
    if (!std::isfinite(v)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string Bool(bool b) { return b ? "true" : "false"; }

// The class name of a component, without namespaces ("Button", "MinigameButton").
std::string KindOf(const engine::Component& c) {
    // typeid on a reference to a polymorphic object gives the dynamic type, so a derived component
    // reports its own class and not its base.
    const char* mangled = typeid(c).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // __cxa_demangle allocates its result with malloc, so it is released here once `name` holds a
    // copy. On failure the pointer is null, which free accepts, and the mangled name is used.
    std::free(plain);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

engine::Vec2 ToScreen(engine::World& world, engine::Vec3 p) {
    // The main camera decides when there is one. Otherwise the draw list's own mapping is used, so
    // positions can be reported without a camera.
    if (engine::Camera* cam = world.MainCamera()) return cam->WorldToScreen(p);
    return world.drawList().WorldToScreen(p.xy(), world.screenWidth(), world.screenHeight());
}

std::string Point(engine::World& world, engine::Vec3 p) {
    engine::Vec2 s = ToScreen(world, p);
    return "\"x\":" + Number(s.x) + ",\"y\":" + Number(s.y);
}

// Where a tap on the object counts: the middle of its collider, else the object itself.
engine::Vec3 TapPoint(const engine::GameObject& o) {
    // The offset is in the object's local space and goes through the world matrix, so the point
    // follows the object's rotation and scale.
    if (auto* c = o.Get<engine::BoxCollider>()) return o.WorldMatrix().Point({c->offset.x, c->offset.y, 0});
    return o.Position();
}

}  // namespace

std::string StateJson(engine::World& world) {
    std::string out = "{\"scene\":" + std::to_string(world.sceneIndex()) +
                      ",\"pending\":" + std::to_string(world.pendingScene()) +
                      ",\"loads\":" + std::to_string(world.sceneLoads()) +
                      ",\"score\":" + std::to_string(MiniGameController::Score) +
                      ",\"frame\":" + std::to_string(world.time().frame) +
                      ",\"time\":" + Number(world.time().time) +
                      ",\"width\":" + std::to_string(world.screenWidth()) +
                      ",\"height\":" + std::to_string(world.screenHeight());
    const auto* controller = world.FindComponent<MiniGameController>();
    const auto* turn = world.FindComponent<TurnDevice>();
    // A scene may lack either component; the null checks then report false, so both keys are
    // present in every scene.
    out += ",\"won\":" + Bool(controller && controller->isWin()) + ",\"turn\":" + Bool(turn && turn->showing());

    out += ",\"touches\":[";
    const auto& touches = world.input().touches();
    for (size_t i = 0; i < touches.size(); ++i) {
        if (i) out += ',';
        out += "{\"id\":" + std::to_string(touches[i].fingerId) + ",\"phase\":\"" +
               engine::TouchPhaseName(touches[i].phase) + "\",\"x\":" + Number(touches[i].position.x) +
               ",\"y\":" + Number(touches[i].position.y) + "}";
    }

    out += "],\"touchables\":[";
    bool first = true;
    for (auto* collider : world.FindComponents<engine::BoxCollider>()) {
        // The skip comes before the comma is handled, so a disabled collider leaves no stray
        // separator in the array.
        if (!collider->enabled) continue;
        const engine::GameObject& o = collider->gameObject();
        if (!first) out += ',';
        first = false;
        out += "{\"path\":" + JsonString(o.Path()) + "," + Point(world, TapPoint(o)) + ",\"kinds\":[";
        bool firstKind = true;
        for (const auto& c : o.components()) {
            if (!firstKind) out += ',';
            firstKind = false;
            out += JsonString(KindOf(*c));
        }
        out += "]";
        if (auto* game = o.Get<MinigameButton>())
            out += ",\"game\":" + std::to_string(static_cast<int>(game->GameType));
        // The two branches exclude each other because both write "calls". An object with a Button
        // is reported as a button even if it also has a HoldToAccept.
        if (auto* button = o.Get<engine::Button>()) {
            out += ",\"usable\":" + Bool(button->interactable) + ",\"calls\":[";
            for (size_t i = 0; i < button->listeners().size(); ++i) {
                if (i) out += ',';
                out += JsonString(button->listeners()[i].name);
            }
            out += "]";
        } else if (auto* hold = o.Get<HoldToAccept>()) {
            // A control that acts when held: what it calls, and that it wants holding.
            out += ",\"hold\":true,\"calls\":[" + JsonString(hold->onAccept.name) + "]";
        }
        out += "}";
    }

    out += "],\"pieces\":[";
    first = true;
    for (auto* piece : world.FindComponents<Pickable>()) {
        const engine::GameObject& o = piece->gameObject();
        if (!first) out += ',';
        first = false;
        // A piece that knows its collider is grabbable while that collider is enabled. Without
        // one, having a BoxCollider on the object is enough, whether or not it is enabled.
        const bool grabbable = piece->_collider ? piece->_collider->enabled : o.Get<engine::BoxCollider>() != nullptr;
        // Separate from the piece's position because an offset collider puts the spot to press
        // away from the object's origin.
        const engine::Vec2 grab = ToScreen(world, TapPoint(o));
        out += "{\"path\":" + JsonString(o.Path()) + "," + Point(world, o.Position()) +
               ",\"grabX\":" + Number(grab.x) + ",\"grabY\":" + Number(grab.y) +
               ",\"kind\":" + JsonString(KindOf(*piece)) + ",\"set\":" + Bool(piece->IsSet) +
               ",\"collected\":" + Bool(piece->IsCollected) + ",\"dragging\":" + Bool(piece->dragging()) +
               ",\"grabbable\":" + Bool(grabbable) + ",\"place\":";
        if (piece->_pickablePlace)
            out += "{\"path\":" + JsonString(piece->_pickablePlace->Path()) + "," +
                   Point(world, piece->_pickablePlace->Position()) + "}";
        else
            out += "null";
        out += "}";
    }
    return out + "]}";
}

std::string ObjectJson(engine::World& world, std::string_view path) {
    engine::GameObject* o = world.Find(path);
    if (!o) return "null";
    return "{\"path\":" + JsonString(o->Path()) + ",\"active\":" + Bool(o->activeInHierarchy()) + "," +
           Point(world, TapPoint(*o)) + "}";
}

// ---- outside pages

bool IsBrowserAddress(std::string_view a) {
    // The whole address is scanned before its scheme is looked at, so one space or control
    // character anywhere refuses it. The unsigned cast keeps non-ASCII bytes from counting as
    // control characters.
    for (char ch : a) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // Folds ASCII letters only, so the result does not depend on the locale.
    auto lower = [&](size_t n) {
        std::string s(a.substr(0, n));
        for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return s;
    };
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (a.size() > scheme.size() && lower(scheme.size()) == scheme) return true;
    return false;
}

void BrowserOpener::Open(const std::string& address) {
    // The check runs before open_ is touched, so a refused address never reaches the callback.
    // Either the log or the callback may be absent, and the call then does less without failing.
    if (!IsBrowserAddress(address)) {
        if (log_) log_->Error("not opened (not a web or store address): " + address);
        return;
    }
    if (open_) open_(address);
}

// ---- sound

const float* AudioPump::Render(int frames, int outputRate) {
    if (frames < 0) frames = 0;
    // Filled with zeros first, so the early return below hands out silence of the requested
    // length. For zero frames the buffer is empty and its pointer must not be read.
    out_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    const int sourceRate = mixer_.SampleRate();
    if (frames == 0 || sourceRate <= 0 || outputRate <= 0) return out_.data();
    // Direct copying is allowed only with no frames left over. Otherwise, after a change of rate,
    // the mixer's new frames would overtake those already waiting in source_.
    if (sourceRate == outputRate && source_.empty()) {
        mixer_.Render(out_.data(), frames);
        return out_.data();
    }
    const double step = static_cast<double>(sourceRate) / outputRate;
    // Every output frame k sits at position_ + k * step and needs the source frames on both sides.
    const double last = position_ + (frames - 1) * step;
    // Interpolation reads frames i and i + 1, hence the 2. At 24000 to 48000 the step is 0.5; four
    // frames from position 0 end at 1.5, so source frames 0 to 2 are needed, which is 3.
    const size_t need = static_cast<size_t>(std::floor(last)) + 2;
    const size_t have = source_.size() / 2;
    if (need > have) {
        // Resizing keeps the leftover frames at the front, and the mixer is asked only for the
        // missing ones, placed right behind them.
        source_.resize(need * 2, 0.0f);
        mixer_.Render(source_.data() + have * 2, static_cast<int>(need - have));
    }
    for (int k = 0; k < frames; ++k) {
        const double t = position_ + k * step;
        // Truncation equals floor here because the position is never negative. The fraction then
        // weighs the two neighbours: 1.5 takes half of frame 1 and half of frame 2.
        const size_t i = static_cast<size_t>(t);
        const float frac = static_cast<float>(t - static_cast<double>(i));
        for (int ch = 0; ch < 2; ++ch) {
            const float s0 = source_[i * 2 + ch], s1 = source_[(i + 1) * 2 + ch];
            out_[static_cast<size_t>(k) * 2 + ch] = s0 + (s1 - s0) * frac;
        }
    }
    // Keep the frames the next call still needs.
    const double next = position_ + frames * step;
    // When the step is above 1, the next position can lie past the frames held. At step 3, two
    // frames from position 0 need 5 source frames but move on to 6: all 5 are dropped and
    // position_ becomes 1, so the next call still fetches the skipped frame and time is kept.
    const size_t drop = std::min(static_cast<size_t>(next), source_.size() / 2);
    source_.erase(source_.begin(), source_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
    position_ = next - static_cast<double>(drop);
    return out_.data();
}

}  // namespace platform::web
