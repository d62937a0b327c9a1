/*
 * Carries strings between the game and the page's JavaScript. The C++ methods are thin: they pass
 * C strings to EM_JS functions, which decode them with UTF8ToString, so text ends at its first
 * zero byte on the way. Log lines and opened addresses go to a hook on Module when the page has
 * set one, and otherwise to the browser's own console or window.open.
 */
#include "platform/web/web_bindings.h"

#include <cstdlib>

#include <emscripten/emscripten.h>

// Local storage may be missing or refuse (private windows, a full quota, a blocked origin):
// every call is guarded, and a refusal is an answer, never an exception into the game.
EM_JS(char*, playroom_js_storage_get, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        // Null means the key is absent. A stored empty string passes this test and returns as a
        // buffer holding just the terminator, so Get can tell "empty" from "not there".
        if (v === null) return 0;
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, playroom_js_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, playroom_js_log, (const char* text, int error), {
    var t = UTF8ToString(text);
    if (Module.playroomLog) Module.playroomLog(t, !!error);
    else if (error) console.error(t);
    else console.log(t);
});

EM_JS(void, playroom_js_open, (const char* address), {
    var a = UTF8ToString(address);
    if (Module.playroomOpen) Module.playroomOpen(a);
    else window.open(a, '_blank', 'noopener');
});

namespace platform::web {

std::optional<std::string> LocalStorage::Get(const std::string& key) {
    char* p = playroom_js_storage_get(key.c_str());
    if (!p) return std::nullopt;
    // The buffer was allocated with _malloc on the JavaScript side and belongs to this caller, so
    // it is copied before being freed.
    std::string v(p);
    std::free(p);
    return v;
}

bool LocalStorage::Set(const std::string& key, const std::string& value) {
    return playroom_js_storage_set(key.c_str(), value.c_str()) != 0;
}

void PageLog::Line(std::string_view text) { playroom_js_log(std::string(text).c_str(), 0); }
void PageLog::Error(std::string_view text) { playroom_js_log(std::string(text).c_str(), 1); }

void OpenInNewTab(const std::string& address) { playroom_js_open(address.c_str()); }

// Measured at a fixed em and scaled, like the desktop's fonts.
EM_JS(double, playroom_js_measure, (const char* text, int bold), {
    const c = Module.playroomMeasure || (Module.playroomMeasure = document.createElement('canvas').getContext('2d'));
    c.font = (bold ? 'bold ' : '') + '64px ' + (Module.playroomFont || 'sans-serif');
    return c.measureText(UTF8ToString(text)).width;
});

float CanvasTextMeter::Width(std::string_view utf8, float size, std::string_view, bool bold) {
    if (utf8.empty()) return 0;
    // The width at 64 pixels becomes a width in ems, then in the caller's units: 160 measured is
    // 2.5 em, which at size 20 gives 50.
    return static_cast<float>(playroom_js_measure(std::string(utf8).c_str(), bold ? 1 : 0) / 64.0) * size;
}

}  // namespace platform::web
