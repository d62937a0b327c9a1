/*
 * Measures how much of the screen differs from one frame to the next. Frame() reduces each visible
 * item to a Look and compares this frame's Looks with those kept in last_, so it must see the
 * frames in order, and in the first one everything counts as changed. It adds the changed areas to
 * running totals, which Print() turns into averages and a ranking by name.
 */
#include "platform/headless/change_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/text.h"

namespace platform {

bool ChangeReport::Wanted() {
    const char* v = std::getenv("PLAYROOM_REPORT_CHANGES");
    return v && std::strcmp(v, "1") == 0;
}

bool ChangeReport::Look::operator<(const Look& o) const {
    // std::less gives a total order even for pointers to unrelated objects, which plain < does not
    // promise; sorting and searching depend on it.
    if (sprite != o.sprite) return std::less<const void*>()(sprite, o.sprite);
    if (text != o.text) return text < o.text;
    if (color != o.color) return color < o.color;
    return std::lexicographical_compare(corners, corners + 8, o.corners, o.corners + 8);
}

bool ChangeReport::Look::operator==(const Look& o) const {
    return sprite == o.sprite && text == o.text && color == o.color && std::equal(corners, corners + 8, o.corners);
}

void ChangeReport::Frame(const engine::DrawList& list, int w, int h) {
    now_.clear();
    screen_ = static_cast<double>(w) * h;
    for (const engine::DrawItem& item : list.items) {
        if ((!item.sprite && !item.text) || item.color.a <= 0) continue;
        Look look{item.sprite, 0, 0, {}};
        // The hash stands in for the words, so a Look stays small and quick to compare.
        if (item.text) look.text = std::hash<std::string>()(item.text->utf8);
        auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        // Rounded to what a screen can show: 0.5 becomes 128, and a fade smaller than one step is
        // no change.
        look.color = byte(item.color.r) << 24 | byte(item.color.g) << 16 | byte(item.color.b) << 8 | byte(item.color.a);
        const float unit[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        engine::Vec2 c[4];
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            c[i] = list.WorldToScreen(item.toWorld.Point({unit[i][0], unit[i][1], 0}).xy(), w, h);
            minX = std::min(minX, c[i].x), maxX = std::max(maxX, c[i].x);
            minY = std::min(minY, c[i].y), maxY = std::max(maxY, c[i].y);
        }
        if (maxX < 0 || maxY < 0 || minX > static_cast<float>(w) || minY > static_cast<float>(h)) continue;
        // Upright pictures land on whole pixels; turned ones show a sixteenth of a pixel's move.
        const bool upright = std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[0].x - c[3].x) < 0.01f;
        const float grain = upright ? 1.0f : 16.0f;
        for (int i = 0; i < 4; ++i) {
            // At x = 10.4 an upright corner is kept as 10, a turned one as 166 (10.4 * 16 =
            // 166.4).
            look.corners[2 * i] = static_cast<int>(std::lround(c[i].x * grain));
            look.corners[2 * i + 1] = static_cast<int>(std::lround(c[i].y * grain));
        }
        // The box around the corners, cut to the screen: one from -10 to 30 across and 20 high
        // counts 30 * 20 = 600.
        const double area = static_cast<double>(std::min(maxX, float(w)) - std::max(minX, 0.0f)) *
                            (std::min(maxY, float(h)) - std::max(minY, 0.0f));
        now_.push_back({look, area});
    }
    std::vector<Look> sorted;
    sorted.reserve(now_.size());
    for (auto& [l, a] : now_) sorted.push_back(l);
    std::vector<Look> lastSorted = last_;
    std::sort(sorted.begin(), sorted.end());
    std::sort(lastSorted.begin(), lastSorted.end());
    ++frames_;
    bool any = false;
    double pixels = 0;
    std::map<std::string, double> names;
    for (auto& [l, a] : now_) {
        if (std::binary_search(lastSorted.begin(), lastSorted.end(), l)) continue;
        any = true;
        pixels += a;
        // The name is read only from this frame's sprites; pointers kept in last_ are compared but
        // never followed.
        std::string name = l.sprite ? l.sprite->name : "text";
        names[name] += a;
    }
    // Gone pictures damage too.
    for (const Look& l : last_) {
        if (std::binary_search(sorted.begin(), sorted.end(), l)) continue;
        // This marks the frame as changed but adds no pixels.
        any = true;
    }
    if (any) ++changed_;
    // Overlapping pictures each add their whole area, so the sum is capped at one full screen.
    pixels_ += std::min(pixels, screen_);
    for (auto& [n, a] : names) {
        // Areas were summed by name first, so ten changed copies of a picture still count as one
        // frame.
        byName_[n].frames++;
        byName_[n].pixels += a;
    }
    last_.clear();
    for (auto& [l, a] : now_) last_.push_back(l);
}

void ChangeReport::Print() const {
    std::fprintf(stderr, "changes: %ld of %ld frames changed, %.1f %% of the screen on average\n", changed_, frames_,
                 frames_ && screen_ > 0 ? 100.0 * pixels_ / (screen_ * static_cast<double>(frames_)) : 0.0);
    std::vector<std::pair<std::string, Seen>> list(byName_.begin(), byName_.end());
    // Ranked by total area, not by number of frames.
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.second.pixels > b.second.pixels; });
    for (size_t i = 0; i < list.size() && i < 25; ++i)
        std::fprintf(stderr, "  %-32s %5ld frames, %6.2f %% of the screen per frame\n", list[i].first.c_str(),
                     list[i].second.frames,
                     frames_ ? 100.0 * list[i].second.pixels / (screen_ * static_cast<double>(frames_)) : 0.0);
}

}  // namespace platform
