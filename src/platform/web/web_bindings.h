// The few calls from C++ into the page (Emscripten only): local storage, the console, new tabs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services.h"
#include "engine/text.h"
#include "platform/web/web_host.h"

namespace platform::web {

class LocalStorage final : public KeyedStorage {
public:
    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override;
};

// Game lines and error lines to the page (which shows them on the console and keeps the last few
// for the debug hook).
class PageLog final : public engine::LogSink {
public:
    void Line(std::string_view text) override;
    void Error(std::string_view text) override;
};

// window.open(address, '_blank', 'noopener').
void OpenInNewTab(const std::string& address);

// Text measured by the canvas itself, in the font the page draws with.
class CanvasTextMeter final : public engine::TextMeter {
public:
    float Width(std::string_view utf8, float size, std::string_view lang, bool bold) override;
};

}  // namespace platform::web
