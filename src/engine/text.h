// Words for the grown-ups' screens: a box of wrapped text, and the meter that tells how wide a
// run of text is in the font the front-end draws with. The engine breaks the lines itself, so every
// front-end shows the same lines; the front-end only draws each line where the draw list says.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render.h"

namespace engine {

class TextMeter {
public:
    virtual ~TextMeter() = default;
    // The advance of a run of UTF-8 text drawn with an em of `size`, in the same unit as `size`.
    // `lang` ("en", "ja", ...) picks the font, as the front-end will.
    virtual float Width(std::string_view utf8, float size, std::string_view lang, bool bold) = 0;
};

// A stand-in when no front-end meter is there: average Latin letters, full-width CJK.
class RoughTextMeter final : public TextMeter {
public:
    float Width(std::string_view utf8, float size, std::string_view lang, bool bold) override;
};

// The meter text boxes measure with; the rough one until a front-end sets its own. The front-end
// owns the meter and keeps it alive while it is set.
TextMeter& CurrentTextMeter();
void UseTextMeter(TextMeter* meter);  // null: back to the rough one

// One line of a text box in the draw list. The item's quad spans the line's box: its width is
// the line's measured width, its height kLineBox em; the front-end draws the text at an em of
// quad height / kLineBox, starting at the quad's left edge, centred on its middle.
struct TextDraw {
    std::string utf8;
    std::string lang;
    bool bold = false;
};
inline constexpr float kLineBox = 1.3f;

// A box of text centred on its object, wrapped to the box's width: at spaces, and between any two
// characters of Chinese or Japanese (never before their closing marks). When the text does not fit
// at `size` it shrinks, down to `minSize`; fits() tells whether it found room.
class TextBox : public Drawable {
public:
    enum class Align { Left, Center };

    float width = 1, height = 1;  // the box, in the object's units
    float size = 0.3f;            // the em of the text
    float minSize = 0;            // the smallest em it may shrink to; 0: 80 % of size
    float lineSpacing = 1.25f;    // line pitch in em
    Align align = Align::Center;
    bool bold = false;
    bool scrolls = false;  // a long page: no shrinking, lines past the box are reached by scrolling
    Color color{0.22f, 0.16f, 0.14f, 1};
    std::string lang = "en";

    void SetText(std::string t);
    const std::string& text() const { return text_; }

    // The layout as it is drawn.
    bool fits() const;
    float fittedSize() const;
    const std::vector<std::string>& lines() const;
    // How far the text reaches below the box when it scrolls (0 when it fits).
    float overflow() const;
    // Scrolled distance from the top, kept within 0..overflow().
    float scroll() const { return scroll_; }
    void ScrollBy(float delta);

    void Gather(DrawList& out) const override;

    // Breaks `text` into lines no wider than `maxWidth` at em `size`; a word wider than the line is
    // broken between characters (and `brokeWord` set). "\n" always breaks.
    static std::vector<std::string> Wrap(std::string_view text, float maxWidth, float size, std::string_view lang,
                                         bool bold, TextMeter& meter, bool* brokeWord = nullptr);

private:
    void Layout() const;

    std::string text_;
    float scroll_ = 0;
    // The layout, made again when anything it depends on changes.
    mutable bool laidOut_ = false;
    mutable std::string laidText_, laidLang_;
    mutable float laidWidth_ = 0, laidHeight_ = 0, laidSize_ = 0;
    mutable const TextMeter* laidMeter_ = nullptr;
    mutable std::vector<std::string> lines_;
    mutable std::vector<float> widths_;
    mutable float em_ = 0;
    mutable bool fits_ = false;
};

}  // namespace engine
