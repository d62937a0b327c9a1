// PLAYROOM_REPORT_CHANGES=1: which pictures change on screen, frame after frame, in a headless run.
// A tool for finding what keeps the window drawing: at the end it prints how many frames changed
// anything, the share of the screen they changed, and the pictures that changed most often.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render.h"

namespace platform {

class ChangeReport {
public:
    static bool Wanted();
    void Frame(const engine::DrawList& list, int w, int h);
    void Print() const;

private:
    struct Look {
        const engine::Sprite* sprite;
        size_t text;
        unsigned color;
        int corners[8];
        bool operator<(const Look& o) const;
        bool operator==(const Look& o) const;
    };
    struct Seen {
        long frames = 0;
        double pixels = 0;
    };
    std::vector<Look> last_;
    std::vector<std::pair<Look, double>> now_;
    long frames_ = 0, changed_ = 0;
    double pixels_ = 0, screen_ = 0;
    std::map<std::string, Seen> byName_;
};

}  // namespace platform
