// Text for the desktop window and the headless runner's screenshots: a font for each language
// (DejaVu Sans for the Latin and Cyrillic ones, WenQuanYi Micro Hei for Chinese and Japanese,
// where they are installed; otherwise found through fontconfig, WenQuanYi, which covers every
// language the game speaks, when it offers nothing better), measured and drawn with SDL2_ttf,
// FreeType and HarfBuzz underneath.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text.h"
#include "platform/images.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontBook final : public engine::TextMeter {
public:
    FontBook();
    ~FontBook() override;
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // False when SDL2_ttf could not start or no font was found: text is then measured roughly
    // and not drawn.
    bool ready() { return Start(); }
    // The font file drawn for `lang`, for the README and bug reports.
    std::string FontFile(std::string_view lang);

    float Width(std::string_view utf8, float size, std::string_view lang, bool bold) override;

    // One line of text in white on transparent, its em `pixels` tall; empty when it cannot be drawn.
    Image Render(std::string_view utf8, int pixels, std::string_view lang, bool bold);

private:
    struct Face {
        std::string file;
        int index = 0;
    };
    const Face& FaceFor(std::string_view lang);
    bool Start();  // the font libraries opened and started, the first time they are needed
    TTF_Font* Open(std::string_view lang, int pixels, bool bold);

    bool started_ = false, ready_ = false;
    std::map<std::string, Face> faces_;                              // by language
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;  // by file, size, bold
    engine::RoughTextMeter rough_;
};

}  // namespace platform
