// Pictures every mini-game shares (assets/sprites/shared/) and the menu's pictures
// (assets/sprites/menu/). Each entry carries the SVG's own pixel size.
//
// Mini-game things are drawn at 100 px per world unit, backdrops and clouds at 50. The menu is
// drawn at 1 px per unit: its world unit is a reference pixel of a 1080-pixel-tall screen.
#include <string>

#include "content/sprites.h"

namespace content {

namespace {

constexpr float kThing = 100.0f;
constexpr float kBackdrop = 50.0f;
constexpr float kMenu = 1.0f;
// The clouds drift through the menu too, shown 1.4 times their drawn size there.
constexpr float kMenuCloud = kMenu / 1.4f;

void AddShared(engine::SpriteCatalog& c) {
    // The tutorial hand hangs from its fingertip, so the tip lands exactly on the point it shows.
    AddSprite(c, "hand", 240, 280, kThing, {0.3f, 0.95f});

    // The win celebration.
    AddSprite(c, "win_sun", 900, 900, kThing);
    AddSprite(c, "win_star", 200, 200, kThing);
    for (const char* n : {"confetti_1", "confetti_2", "confetti_3", "confetti_4", "confetti_5"})
        AddSprite(c, n, 80, 80, kThing);

    // The way back to the menu from every mini-game.
    AddSprite(c, "btn_home", 220, 220, kThing);

    AddSprite(c, "backdrop_sky", 2200, 1000, kBackdrop);

    // A plain white square one unit wide, stretched and tinted into the dark veil behind overlays.
    AddSprite(c, "veil", 16, 16, 16);

    // The picture that asks for a phone to be turned sideways, drawn one unit per pixel.
    AddSprite(c, "turn_phone", 220, 360, 1);
    AddSprite(c, "turn_arrow", 300, 300, 1);

    // Clouds: the same three pictures in the mini-games and in the menu.
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "cloud_" + std::to_string(i);
        AddSprite(c, name.c_str(), 300, 150, kBackdrop);
        AddSprite(c, ("menu_" + name).c_str(), 300, 150, kMenuCloud, {0.5f, 0.5f}, name.c_str());
    }
}

void AddMenu(engine::SpriteCatalog& c) {
    // The start page.
    AddSprite(c, "menu_backdrop", 2400, 1100, kMenu);
    AddSprite(c, "menu_logo", 1100, 620, kMenu);
    AddSprite(c, "btn_start", 360, 360, kMenu);

    // The list of games: a board, a tile under each button and the fifteen game pictures.
    AddSprite(c, "list_board", 1900, 1000, kMenu);
    AddSprite(c, "game_tile", 300, 300, kMenu);
    for (const char* n : {"icon_geometry", "icon_clothes", "icon_count", "icon_windows", "icon_applique",
                          "icon_room", "icon_kitchenbath", "icon_sizes", "icon_fridge", "icon_conformity",
                          "icon_patches", "icon_birdsfishes", "icon_bedroom", "icon_food", "icon_kitchen"})
        AddSprite(c, n, 260, 260, kMenu);

    // Round buttons.
    for (const char* n : {"btn_music", "btn_sound", "btn_close", "btn_back", "btn_parents",
                          "btn_policy", "btn_terms", "btn_forget"})
        AddSprite(c, n, 180, 180, kMenu);
    AddSprite(c, "btn_accept", 260, 260, kMenu);
    AddSprite(c, "btn_rate", 220, 220, kMenu);
    AddSprite(c, "btn_pill", 260, 100, kMenu);  // a worded choice on the grown-ups' pages

    // Cards: the consent block, the corner's question, the rate prompt and the grown-ups' gate.
    AddSprite(c, "panel_consent", 1400, 900, kMenu);
    AddSprite(c, "panel_settings", 760, 400, kMenu);
    AddSprite(c, "panel_rate", 1200, 700, kMenu);
    AddSprite(c, "panel_gate", 1000, 980, kMenu);
    AddSprite(c, "panel_page", 1400, 1000, kMenu);  // the game's own policy and terms
    AddSprite(c, "panel_corner", 1400, 1000, kMenu);  // the grown-ups' corner

    // The ring that fills while the consent tick is held.
    AddSprite(c, "hold_track", 360, 360, kMenu);
    AddSprite(c, "hold_dot", 40, 40, kMenu);

    AddSprite(c, "star_off", 150, 150, kMenu);
    AddSprite(c, "star_on", 150, 150, kMenu);

    // The gate's digit pad and the digits of its question.
    for (int d = 0; d <= 9; ++d) {
        AddSprite(c, ("key_" + std::to_string(d)).c_str(), 180, 180, kMenu);
        AddSprite(c, ("glyph_" + std::to_string(d)).c_str(), 70, 100, kMenu);
    }

    // Goodnight: the sun asleep in its nightcap behind the hills, the moon, the stars and the
    // bubbles of its sleep.
    AddSprite(c, "night_sun", 520, 560, kMenu);
    AddSprite(c, "night_moon", 260, 260, kMenu);
    AddSprite(c, "night_star", 90, 90, kMenu);
    AddSprite(c, "night_bubble", 60, 60, kMenu);
    AddSprite(c, "night_hills", 3200, 620, kMenu);

    // The grown-ups' play-time control: minus, plus and the chip between them.
    AddSprite(c, "btn_minus", 90, 90, kMenu);
    AddSprite(c, "btn_plus", 90, 90, kMenu);
    AddSprite(c, "chip_period", 190, 100, kMenu);
}

}  // namespace

void AddSpritesShared(engine::SpriteCatalog& c) {
    AddShared(c);
    AddMenu(c);
}

}  // namespace content
