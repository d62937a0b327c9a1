/*
 * Turns a language, a size and a string into a text width or an RGBA picture of the words. Width
 * and Render both go through Open, which starts SDL2_ttf through Start, gets a font file from
 * FaceFor and keeps the opened font for the next call. FaceFor tries the packaged files, then
 * fontconfig, then a short fallback list, and remembers its answer per language. Without a usable
 * font, Width falls back on the estimate of rough_ and Render returns an empty picture.
 */
#include "platform/text/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// SDL2_ttf (with FreeType, HarfBuzz and GLib under it) and fontconfig are opened the first time
// words are measured or drawn, not when the game starts: most starts show no words at all, and
// mapped from the start these libraries hold about a megabyte and a half in every scene.
struct TextLibraries {
    // True only when each of the nine functions below was found. While it is false some of them
    // may be null, so they are called only once Start has returned true.
    bool ok = false;
    // decltype takes just the signature from the header. The function itself is not referenced, so
    // nothing here needs the library at link time.
    decltype(&TTF_WasInit) WasInit = nullptr;
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFontIndex) OpenFontIndex = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontStyle) SetFontStyle = nullptr;
    decltype(&TTF_SetFontHinting) SetFontHinting = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
    // fontconfig, for languages whose packaged font is missing; the game draws without it.
    bool fc = false;
    decltype(&FcInit) FcStart = nullptr;
    decltype(&FcNameParse) NameParse = nullptr;
    decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
    decltype(&FcFontMatch) FontMatch = nullptr;
    decltype(&FcPatternGetLangSet) PatternGetLangSet = nullptr;
    decltype(&FcLangSetHasLang) LangSetHasLang = nullptr;
    decltype(&FcPatternGetString) PatternGetString = nullptr;
    decltype(&FcPatternGetInteger) PatternGetInteger = nullptr;
    decltype(&FcPatternDestroy) PatternDestroy = nullptr;
};

// A null `lib` (the library did not open) gives a null pointer and false, which ends the && chains
// below at the first function that is missing.
template <typename F>
bool Bind(void* lib, const char* name, F* to) {
    *to = lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
    return *to != nullptr;
}

const TextLibraries& Libraries() {
    // Filled once, on the first call, and shared by every FontBook. The library handles are never
    // closed, so the pointers stay valid until the program ends.
    static const TextLibraries libs = [] {
        TextLibraries l;
        void* ttf = dlopen("libSDL2_ttf-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        l.ok = Bind(ttf, "TTF_WasInit", &l.WasInit) && Bind(ttf, "TTF_Init", &l.Init) && Bind(ttf, "TTF_Quit", &l.Quit) &&
               Bind(ttf, "TTF_OpenFontIndex", &l.OpenFontIndex) && Bind(ttf, "TTF_CloseFont", &l.CloseFont) &&
               Bind(ttf, "TTF_SetFontStyle", &l.SetFontStyle) && Bind(ttf, "TTF_SetFontHinting", &l.SetFontHinting) &&
               Bind(ttf, "TTF_SizeUTF8", &l.SizeUTF8) && Bind(ttf, "TTF_RenderUTF8_Blended", &l.RenderUTF8_Blended);
        void* fc = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        l.fc = Bind(fc, "FcInit", &l.FcStart) && Bind(fc, "FcNameParse", &l.NameParse) &&
               Bind(fc, "FcConfigSubstitute", &l.ConfigSubstitute) && Bind(fc, "FcDefaultSubstitute", &l.DefaultSubstitute) &&
               Bind(fc, "FcFontMatch", &l.FontMatch) && Bind(fc, "FcPatternGetLangSet", &l.PatternGetLangSet) &&
               Bind(fc, "FcLangSetHasLang", &l.LangSetHasLang) && Bind(fc, "FcPatternGetString", &l.PatternGetString) &&
               Bind(fc, "FcPatternGetInteger", &l.PatternGetInteger) && Bind(fc, "FcPatternDestroy", &l.PatternDestroy);
        return l;
    }();
    return libs;
}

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
// Null sends FaceFor on to fontconfig.
const char* KnownFile(std::string_view lang) {
    if (lang == "zh-Hans" || lang == "ja") return kWenQuanYi;
    for (const char* latin : {"en", "de", "fr", "es", "pt", "it", "ru", "tr"})
        if (lang == latin) return kDejaVu;
    return nullptr;
}

// Tells only that the file opens, not that it holds a usable font.
bool Readable(const char* file) {
    SDL_RWops* rw = SDL_RWFromFile(file, "rb");
    if (rw) SDL_RWclose(rw);
    return rw != nullptr;
}

// In order of preference: the first readable one is taken.
constexpr const char* kFallbackFiles[] = {kWenQuanYi, kDejaVu};

// Measured at one size and scaled: lines are wrapped in the game's own units.
constexpr int kMeasurePixels = 64;

}  // namespace

FontBook::FontBook() = default;

FontBook::~FontBook() {
    // Leaving here also keeps a book that never showed words from loading the libraries just to
    // shut down.
    if (!ready_) return;
    const TextLibraries& ttf = Libraries();
    // Fonts have to be closed before Quit, which shuts down the library they belong to. Null
    // entries are opens that failed.
    for (auto& [key, font] : fonts_)
        if (font) ttf.CloseFont(font);
    ttf.Quit();
}

bool FontBook::Start() {
    // A failed start is remembered too, so it is not tried again for each word.
    if (started_) return ready_;
    started_ = true;
    const TextLibraries& ttf = Libraries();
    // `ok` is tested first because WasInit may be null without it.
    ready_ = ttf.ok && (ttf.WasInit() != 0 || ttf.Init() == 0);
    return ready_;
}

// The answer is kept per language even when no file was found, so the search runs once for each.
const FontBook::Face& FontBook::FaceFor(std::string_view lang) {
    std::string key(lang);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    Face face;
    if (const char* known = KnownFile(lang); known && Readable(known)) {
        face.file = known;
        return faces_.emplace(key, face).first->second;
    }
    const TextLibraries& fc = Libraries();
    if (fc.fc && fc.FcStart()) {
        std::string pattern = "sans-serif:lang=" + FcLang(lang);
        FcPattern* pat = fc.NameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
        if (pat) {
            // FontMatch expects both substitutions to have been made on the pattern first; the
            // null configuration means the current one.
            fc.ConfigSubstitute(nullptr, pat, FcMatchPattern);
            fc.DefaultSubstitute(pat);
            FcResult result = FcResultNoMatch;
            FcPattern* match = fc.FontMatch(nullptr, pat, &result);
            if (match) {
                // Only a font that really covers the language: fontconfig answers every question.
                FcLangSet* langs = nullptr;
                FcChar8* file = nullptr;
                int index = 0;
                // Only FcLangEqual counts: a font that has the language just for another territory
                // is refused. `langs` belongs to `match` and is not freed here.
                bool covers = fc.PatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                              fc.LangSetHasLang(langs, reinterpret_cast<const FcChar8*>(FcLang(lang).c_str())) ==
                                  FcLangEqual;
                if (covers && fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                    // `file` points into `match`, so it is copied before the pattern is destroyed.
                    face.file = reinterpret_cast<const char*>(file);
                    // A collection file holds several faces; the index says which one matched.
                    if (fc.PatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
                }
                fc.PatternDestroy(match);
            }
            fc.PatternDestroy(pat);
        }
    }
    // Reached without fontconfig, without a match, or with one that does not cover the language.
    // The file taken here may lack some of its letters.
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
    if (!Start()) return nullptr;
    const TextLibraries& ttf = Libraries();
    const Face& face = FaceFor(lang);
    if (face.file.empty()) return nullptr;
    pixels = std::clamp(pixels, 4, 400);
    // Keyed by file and not by language, so "en" and "de" share one font at 20 pixels. The size is
    // already clamped: 500 and 400 find the same entry.
    auto key = std::make_tuple(face.file + "#" + std::to_string(face.index), pixels, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // Up to 65 entries are held; the next new one closes them all. A font from an earlier Open may
    // then be gone, so callers use it at once and don't store it.
    if (fonts_.size() > 64) {  // sizes change with the window: keep only what is in use lately
        for (auto& [k, f] : fonts_)
            if (f) ttf.CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* font = ttf.OpenFontIndex(face.file.c_str(), pixels, face.index);
    if (font) {
        if (bold) ttf.SetFontStyle(font, TTF_STYLE_BOLD);
        ttf.SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A null font is stored as well, so a file that fails to open is not tried again until the
    // entries are cleared.
    fonts_[key] = font;
    return font;
}

// Text 128 pixels wide at the measuring size of 64 gives 128 / 64 * 20 = 40 at size 20. Empty text
// is 0 wide once there is a font.
float FontBook::Width(std::string_view utf8, float size, std::string_view lang, bool bold) {
    TTF_Font* font = Open(lang, kMeasurePixels, bold);
    if (!font || utf8.empty()) return font ? 0 : rough_.Width(utf8, size, lang, bold);
    // SDL2_ttf reads up to a zero byte, which a string_view need not have.
    std::string text(utf8);
    int w = 0, h = 0;
    if (Libraries().SizeUTF8(font, text.c_str(), &w, &h) != 0) return rough_.Width(utf8, size, lang, bold);
    return static_cast<float>(w) / kMeasurePixels * size;
}

Image FontBook::Render(std::string_view utf8, int pixels, std::string_view lang, bool bold) {
    Image out;
    TTF_Font* font = Open(lang, pixels, bold);
    if (!font || utf8.empty()) return out;
    std::string text(utf8);
    // White throughout, so the letters' shapes are carried by alpha and no text colour is fixed
    // here.
    SDL_Surface* s = Libraries().RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(s);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // A surface's rows may be padded, pitch being more than width * 4, while `out` has none:
        // hence row by row and not in one copy.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4, &out.rgba[static_cast<size_t>(y) * out.width * 4]);
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace platform
