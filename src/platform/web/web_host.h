// The C++ side of the browser host, in plain C++ so that it builds and is tested natively too:
// the draw commands the page's script paints, the page's debug view of the game, the store kept
// in the browser's local storage, the address filter of the browser opener and the audio pump.
// The calls into the browser itself live in web_bindings.cpp (Emscripten only).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "engine/world.h"

namespace platform::web {

// ---- pictures and draw commands --------------------------------------------------------------

// The picture files of the catalogue, each once, in a fixed order: the page loads
// pictures/<name>.png for each and refers to them by index.
class ImageTable {
public:
    explicit ImageTable(const engine::SpriteCatalog& catalog);
    const std::vector<std::string>& names() const { return names_; }
    int IndexOf(const engine::Sprite& sprite) const;  // -1: not in the catalogue
    // The names as one JSON array, for the page.
    std::string NamesJson() const;

private:
    std::vector<std::string> names_;
    std::map<std::string, int> index_;
};

// The frame the page paints: a header, then one command per draw item, back to front.
//   header:  [0] command count, [1..3] background red, green, blue (0..1)
//   command: [0] picture index (-1: not in the catalogue)
//            [1..4] source rectangle in picture pixels: x, y, width, height (y down)
//            [5..10] canvas transform a, b, c, d, e, f that maps the source rectangle drawn at
//                    (0, 0, width, height) onto the screen (ctx.setTransform order)
//            [11..14] red, green, blue, alpha
//            [15] 1 when the colour tints the picture, 0 for plain white
//   a line of text has picture index kTextCommand and instead:
//            [1] its index in `texts`, [2] the em in canvas pixels, [3] 1 for bold
//            [5..10] the canvas transform under which the line is drawn at (0, 0) with its
//                    baseline in the middle, x right and y down in canvas pixels
//            [11..14] red, green, blue, alpha
inline constexpr int kHeaderFloats = 4;
inline constexpr int kCommandFloats = 16;
inline constexpr float kTextCommand = -2;

// `texts` (optional) receives the frame's lines of text; without it no text is drawn.
void WriteFrame(const engine::DrawList& list, int screenW, int screenH, const ImageTable& images,
                std::vector<float>& out, std::vector<std::string>* texts = nullptr);

// The lines of text as one JSON array, for the page.
std::string TextsJson(const std::vector<std::string>& texts);

// The settings file the page fetched beside index.html, and the browser's languages
// (navigator.languages, comma-separated), for the scenes to be built with.
void ApplyPageSettings(std::string_view settingsText, bool found, std::string_view languages, engine::LogSink& log);

// ---- the page's debug view -------------------------------------------------------------------

// The state of the game as JSON, for tests driving the page: scene index, pending load, score,
// screen size, the touch list, every active object with an enabled collider (path, screen
// position, component kinds, the operations its button calls, the game a game button starts) and
// (a control that acts when held says so, with what it calls) and every active draggable piece (path, screen position, where to grab it, flags, and the screen
// position of its place). Positions are in screen pixels, y down.
std::string StateJson(engine::World& world);

// One object by path: {"path", "active", "x", "y"}; "null" when there is no such object.
std::string ObjectJson(engine::World& world, std::string_view path);

// Text as a JSON string literal.
std::string JsonString(std::string_view s);

// ---- the store in local storage --------------------------------------------------------------

// The browser's local storage, reduced to what the store needs.
class KeyedStorage {
public:
    virtual ~KeyedStorage() = default;
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;  // false: full or refused
};

// The whole serialized store under one key; a damaged copy is set aside under key + ".bad".
// Local storage holds text, and the way there cuts at a zero byte and mangles bytes that are not
// UTF-8, so those (and '%') travel as %XX and every byte of the store comes back as it went.
class WebStoreBackend final : public engine::StoreBackend {
public:
    WebStoreBackend(KeyedStorage& storage, std::string key) : storage_(storage), key_(std::move(key)) {}
    engine::StoreLoad Load(bool toWrite) override;
    bool Save(const std::string& data) override { return storage_.Set(key_, Encode(data)); }
    bool KeepBadCopy(const std::string& data, std::string* where) override {
        *where = "local storage '" + key_ + ".bad'";
        return storage_.Set(key_ + ".bad", Encode(data));
    }
    static std::string Encode(std::string_view data);
    static std::string Decode(std::string_view text);  // a broken %XX stays as it is
    std::string Describe() const override { return "local storage '" + key_ + "'"; }

private:
    KeyedStorage& storage_;
    std::string key_;
};

// ---- outside pages ---------------------------------------------------------------------------

// Web pages (http, https) and store pages (market) go to the browser; nothing else does, and
// nothing with spaces or control characters in it.
bool IsBrowserAddress(std::string_view address);

// Hands accepted addresses to `open` (window.open in a new tab); refuses the rest with an error line.
class BrowserOpener final : public engine::Opener {
public:
    BrowserOpener(std::function<void(const std::string&)> open, engine::LogSink* log)
        : open_(std::move(open)), log_(log) {}
    void Open(const std::string& address) override;

private:
    std::function<void(const std::string&)> open_;
    engine::LogSink* log_;
};

// ---- sound -----------------------------------------------------------------------------------

// Pulls the mixer's stereo PCM and resamples it (linearly) to the rate the browser's audio runs
// at, keeping the position between calls so that buffers join without clicks.
class AudioPump {
public:
    explicit AudioPump(engine::Mixer& mixer) : mixer_(mixer) {}
    // `frames` interleaved stereo frames at `outputRate`; the pointer stays valid until the next call.
    const float* Render(int frames, int outputRate);

private:
    engine::Mixer& mixer_;
    std::vector<float> out_;
    std::vector<float> source_;  // stereo frames from the mixer not yet used up
    double position_ = 0;        // in source frames, from the start of source_
};

}  // namespace platform::web
