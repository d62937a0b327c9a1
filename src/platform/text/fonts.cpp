#include "platform/text/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// What fontconfig calls the language, and the script HarfBuzz shapes it as.
std::string FcLang(std::string_view lang) {
    if (lang == "zh-Hans") return "zh-cn";
    return std::string(lang);
}

// The fonts the game is packaged with, for the languages it speaks: found without asking
// fontconfig, whose start reads every font's description and costs the first words tens of
// milliseconds and megabytes. Other languages, or a system without these files, ask fontconfig.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const char* KnownFile(std::string_view lang) {
    if (lang == "zh-Hans" || lang == "ja") return kWenQuanYi;
    for (const char* latin : {"en", "de", "fr", "es", "pt", "it", "ru", "tr"})
        if (lang == latin) return kDejaVu;
    return nullptr;
}

bool Readable(const char* file) {
    SDL_RWops* rw = SDL_RWFromFile(file, "rb");
    if (rw) SDL_RWclose(rw);
    return rw != nullptr;
}

constexpr const char* kFallbackFiles[] = {kWenQuanYi, kDejaVu};

// Measured at one size and scaled: lines are wrapped in the game's own units.
constexpr int kMeasurePixels = 64;

}  // namespace

FontBook::FontBook() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
    ready_ = true;
}

FontBook::~FontBook() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

const FontBook::Face& FontBook::FaceFor(std::string_view lang) {
    std::string key(lang);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    Face face;
    if (const char* known = KnownFile(lang); known && Readable(known)) {
        face.file = known;
        return faces_.emplace(key, face).first->second;
    }
    if (FcInit()) {
        std::string pattern = "sans-serif:lang=" + FcLang(lang);
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
        if (pat) {
            FcConfigSubstitute(nullptr, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult result = FcResultNoMatch;
            FcPattern* match = FcFontMatch(nullptr, pat, &result);
            if (match) {
                // Only a font that really covers the language: fontconfig answers every question.
                FcLangSet* langs = nullptr;
                FcChar8* file = nullptr;
                int index = 0;
                bool covers = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                              FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(FcLang(lang).c_str())) ==
                                  FcLangEqual;
                if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                    face.file = reinterpret_cast<const char*>(file);
                    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
                }
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pat);
        }
    }
    if (face.file.empty()) {
        for (const char* f : kFallbackFiles) {
            if (Readable(f)) {
                face.file = f;
                break;
            }
        }
    }
    return faces_.emplace(key, face).first->second;
}

std::string FontBook::FontFile(std::string_view lang) { return FaceFor(lang).file; }

TTF_Font* FontBook::Open(std::string_view lang, int pixels, bool bold) {
    if (!ready_) return nullptr;
    const Face& face = FaceFor(lang);
    if (face.file.empty()) return nullptr;
    pixels = std::clamp(pixels, 4, 400);
    auto key = std::make_tuple(face.file + "#" + std::to_string(face.index), pixels, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (fonts_.size() > 64) {  // sizes change with the window: keep only what is in use lately
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixels, face.index);
    if (font) {
        if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts_[key] = font;
    return font;
}

float FontBook::Width(std::string_view utf8, float size, std::string_view lang, bool bold) {
    TTF_Font* font = Open(lang, kMeasurePixels, bold);
    if (!font || utf8.empty()) return font ? 0 : rough_.Width(utf8, size, lang, bold);
    std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return rough_.Width(utf8, size, lang, bold);
    return static_cast<float>(w) / kMeasurePixels * size;
}

Image FontBook::Render(std::string_view utf8, int pixels, std::string_view lang, bool bold) {
    Image out;
    TTF_Font* font = Open(lang, pixels, bold);
    if (!font || utf8.empty()) return out;
    std::string text(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(s);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4, &out.rgba[static_cast<size_t>(y) * out.width * 4]);
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace platform
