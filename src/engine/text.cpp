/*
 * Breaks UTF-8 text into lines, shrinks it to fit a box and turns each visible line into a draw
 * item. Split cuts the text into pieces, Wrap fills lines with them by measured width, and Layout
 * repeats Wrap at smaller ems until the result fits. The layout is kept in mutable members, so the
 * const getters and Gather can call Layout first and reuse its lines, widths and em. Widths come
 * from the one shared meter, or from rough averages when none is set.
 */
#include "engine/text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

TextMeter* g_meter = nullptr;

// The code point at text[i] and its length in bytes; a broken byte counts as one character.
uint32_t Decode(std::string_view t, size_t i, size_t& len) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    // The lead byte tells the length: 0xE3 gives 3. A stray continuation byte, 0x80 to 0xBF, falls
    // through to 1.
    len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is read as one byte, so the loop below stays
    // inside the view.
    if (i + len > t.size()) len = 1;
    if (len == 1) return c;
    // The shift leaves just the payload bits of the lead byte, 0x0F for a length of 3. The bytes
    // E3 81 82 give 3, 1 and 2, which join six bits at a time to 0x3042.
    uint32_t cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
    return cp;
}

// Chinese and Japanese characters, each of which may end a line.
bool IsWide(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x3000 && cp <= 0x303F);
}

// Marks that never begin a line: closing brackets, commas and full stops, small kana.
bool NeverStartsALine(uint32_t cp) {
    static const uint32_t marks[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF01, 0xFF1F, 0x300D,
                                     0x300F, 0xFF09, 0x3011, 0x30FC, 0x3063, 0x30C3, 0x3083, 0x3085, 0x3087,
                                     0x30E3, 0x30E5, 0x30E7, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x30FB,
                                     ',', '.', '!', '?', ':', ';', ')'};
    return std::find(std::begin(marks), std::end(marks), cp) != std::end(marks);
}

// Pieces a line may break after: a word with its trailing space, or one wide character with the
// marks that must stay with it.
struct Piece {
    std::string text;
    bool space = false;  // ends in a space that disappears at a line end
    bool newline = false;
};

// Joining the pieces in order gives the text back, apart from the line breaks, which become pieces
// of their own. "Hi, you" becomes "Hi, " and "you": the comma joins the word before it and the
// space closes the piece.
std::vector<Piece> Split(std::string_view t) {
    std::vector<Piece> out;
    Piece cur;
    auto flush = [&] {
        if (!cur.text.empty() || cur.newline) out.push_back(cur);
        cur = Piece{};
    };
    for (size_t i = 0; i < t.size();) {
        size_t len = 1;
        uint32_t cp = Decode(t, i, len);
        std::string_view ch = t.substr(i, len);
        i += len;
        // The first flush closes the word under way; the second adds a piece with no text, which
        // flush lets through because its newline flag is set.
        if (cp == '\n') {
            flush();
            cur.newline = true;
            flush();
            continue;
        }
        if (cp == ' ') {
            cur.text += ' ';
            cur.space = true;
            flush();
            continue;
        }
        // Tested before IsWide, because many of these marks are wide as well and would otherwise
        // become pieces that could start a line.
        if (NeverStartsALine(cp)) {
            // Stays on the line of what came before it.
            if (cur.text.empty() && !out.empty() && !out.back().newline && !out.back().space) {
                out.back().text += ch;
                continue;
            }
            cur.text += ch;
            continue;
        }
        // Flushed on both sides, so a line may break before and after the character.
        if (IsWide(cp)) {
            flush();
            cur.text += ch;
            flush();
            continue;
        }
        if (cur.space) flush();
        cur.text += ch;
    }
    flush();
    return out;
}

std::string WithoutTrailingSpace(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

// Adds up rough advances in em and scales them by size. "Ab " at size 10 gives (0.55 + 0.55 + 0.3)
// * 10 = 14, or 14.84 in bold.
float RoughTextMeter::Width(std::string_view utf8, float size, std::string_view, bool bold) {
    float w = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = 1;
        uint32_t cp = Decode(utf8, i, len);
        i += len;
        w += IsWide(cp) ? 1.0f : cp == ' ' ? 0.3f : 0.55f;
    }
    return w * size * (bold ? 1.06f : 1.0f);
}

TextMeter& CurrentTextMeter() {
    static RoughTextMeter rough;
    return g_meter ? *g_meter : rough;
}

// Boxes need no notice of the change: Layout compares the meter's address and lays out again the
// next time it is asked.
void UseTextMeter(TextMeter* meter) { g_meter = meter; }

// Fills each line greedily: a piece that would make it too wide ends the line and starts the next.
std::vector<std::string> TextBox::Wrap(std::string_view text, float maxWidth, float size, std::string_view lang,
                                       bool bold, TextMeter& meter, bool* brokeWord) {
    if (brokeWord) *brokeWord = false;
    std::vector<std::string> lines;
    std::string line;
    // Measured without the trailing space, which vanishes at a line end, so a word is not pushed
    // down for its space alone.
    auto width = [&](const std::string& s) { return meter.Width(WithoutTrailingSpace(s), size, lang, bold); };
    auto end = [&] {
        lines.push_back(WithoutTrailingSpace(line));
        line.clear();
    };
    for (const Piece& p : Split(text)) {
        // Ends the line even when it is empty, so "a\n\nb" gives three lines with a blank one
        // between. A single break at the very end adds no blank line.
        if (p.newline) {
            end();
            continue;
        }
        if (!line.empty() && width(line + p.text) > maxWidth) end();
        if (line.empty() && width(p.text) > maxWidth) {
            // A word longer than the line: broken between characters.
            if (brokeWord) *brokeWord = true;
            std::string_view rest = p.text;
            while (!rest.empty()) {
                size_t take = 0;
                for (size_t i = 0; i < rest.size();) {
                    size_t len = 1;
                    Decode(rest, i, len);
                    // The first character is taken whatever its width, so each round uses up some
                    // text and the loop ends even for a width of 0.
                    if (take > 0 && width(std::string(rest.substr(0, i + len))) > maxWidth) break;
                    take = i + len;
                    i += len;
                }
                line = std::string(rest.substr(0, take));
                rest.remove_prefix(take);
                // The last part of the broken word stays in line, so the next piece may still join
                // it.
                if (!rest.empty()) end();
            }
            continue;
        }
        line += p.text;
    }
    if (!line.empty()) end();
    return lines;
}

void TextBox::SetText(std::string t) {
    text_ = std::move(t);
    scroll_ = 0;
}

void TextBox::Layout() const {
    TextMeter& meter = CurrentTextMeter();
    if (laidOut_ && laidText_ == text_ && laidLang_ == lang && laidWidth_ == width && laidHeight_ == height &&
        laidSize_ == size && laidMeter_ == &meter)
        return;
    laidOut_ = true;
    laidText_ = text_;
    laidLang_ = lang;
    laidWidth_ = width;
    laidHeight_ = height;
    laidSize_ = size;
    laidMeter_ = &meter;

    // With size 0.3 and no minSize the limit is 0.24. A scrolling box has its own size as the
    // limit, so it is laid out once.
    float smallest = scrolls ? size : (minSize > 0 ? minSize : size * 0.8f);
    em_ = size;
    for (;;) {
        bool broke = false;
        lines_ = Wrap(text_, width, em_, lang, bold, meter, &broke);
        // One pitch between neighbouring lines plus one full line box: three lines at em 0.3 with
        // the default spacing take (2 * 1.25 + 1.3) * 0.3 = 1.14.
        float tall = lines_.empty() ? 0 : ((static_cast<float>(lines_.size()) - 1) * lineSpacing + kLineBox) * em_;
        // A broken word counts as not fitting, so the text shrinks before it accepts the break. At
        // the smallest em the broken lines are kept and fits_ stays false.
        bool wide = !broke;
        for (const std::string& l : lines_) wide = wide && meter.Width(l, em_, lang, bold) <= width * 1.0001f;
        fits_ = wide && (scrolls || tall <= height * 1.0001f);
        if (fits_ || em_ <= smallest) break;
        // The max makes the last try land exactly on the limit: from 0.3 the ems are about 0.282,
        // 0.265, 0.249 and then 0.24, where the loop stops.
        em_ = std::max(smallest, em_ * 0.94f);
    }
    widths_.clear();
    for (const std::string& l : lines_) widths_.push_back(meter.Width(l, em_, lang, bold));
}

bool TextBox::fits() const {
    Layout();
    return fits_;
}

float TextBox::fittedSize() const {
    Layout();
    return em_;
}

const std::vector<std::string>& TextBox::lines() const {
    Layout();
    return lines_;
}

float TextBox::overflow() const {
    Layout();
    if (lines_.empty()) return 0;
    float tall = ((static_cast<float>(lines_.size()) - 1) * lineSpacing + kLineBox) * em_;
    return std::max(0.0f, tall - height);
}

// Text that fits has an overflow of 0, which holds the scroll at 0.
void TextBox::ScrollBy(float delta) { scroll_ = std::clamp(scroll_ + delta, 0.0f, overflow()); }

void TextBox::Gather(DrawList& out) const {
    if (text_.empty() || color.a <= 0) return;
    Layout();
    Mat obj = gameObject().WorldMatrix();
    float pitch = lineSpacing * em_, box = kLineBox * em_;
    // Text still too tall at its smallest em is also placed from the top, and its lines beyond the
    // box are skipped below.
    float total = lines_.empty() ? 0 : (static_cast<float>(lines_.size()) - 1) * pitch + box;
    // Centred in the box when it fits; from the top, scrolled, when it does not.
    float top = total <= height ? total / 2 : height / 2 + std::min(scroll_, overflow());
    for (size_t i = 0; i < lines_.size(); ++i) {
        float lineTop = top - static_cast<float>(i) * pitch;
        // A scrolling page shows only the lines wholly inside its box.
        if (lineTop > height / 2 + 0.001f || lineTop - box < -height / 2 - 0.001f) continue;
        // Skipped only after its place was worked out from i, so a blank line still leaves its
        // gap.
        if (lines_[i].empty()) continue;
        auto draw = std::make_shared<TextDraw>();
        draw->utf8 = lines_[i];
        draw->lang = lang;
        draw->bold = bold;
        float w = widths_[i];
        float left = align == Align::Center ? -w / 2 : -width / 2;
        Mat quad;
        // The matrix stretches a unit square to the line's width and box height, with its lower
        // left corner at quad.t; y points up, hence lineTop - box.
        quad.m[0][0] = w;
        quad.m[1][1] = box;
        quad.t = {left, lineTop - box, 0};
        DrawItem item;
        item.text = std::move(draw);
        item.toWorld = obj * quad;
        item.color = color;
        item.order = sortingOrder;
        item.depth = item.toWorld.t.z;
        item.seq = sequence();
        out.items.push_back(std::move(item));
    }
}

}  // namespace engine
