// Pictures of mini-games 1 to 7: presents and shapes, room tidying, counting, doors, applique,
// hide-and-seek and the jigsaw. Every SVG in assets/sprites/games_a/ has one entry here with the
// SVG's own pixel size; things are drawn at 100 px per world unit, backdrops at 50.
#include "content/sprites.h"

#include <string>

namespace content {

namespace {

constexpr float kThing = 100.0f;
constexpr float kBackdrop = 50.0f;

void AddBackdrop(engine::SpriteCatalog& c, const char* name) { AddSprite(c, name, 2200, 1000, kBackdrop); }

// Presents and shapes: boxes the presents come out of, the presents, the figures drawn on them and
// the shelf their places stand on.
void AddPresents(engine::SpriteCatalog& c) {
    AddBackdrop(c, "geo_backdrop");
    for (const char* n : {"geo_box_red", "geo_box_blue", "geo_box_yellow"}) AddSprite(c, n, 400, 320, kThing);
    for (const char* n : {"geo_present_red", "geo_present_blue", "geo_present_green", "geo_present_yellow",
                          "geo_present_purple"})
        AddSprite(c, n, 300, 300, kThing);
    for (const char* n : {"geo_fig_circle", "geo_fig_star", "geo_fig_heart", "geo_fig_triangle", "geo_fig_square"})
        AddSprite(c, n, 140, 140, kThing);
    AddSprite(c, "geo_shelf", 2400, 120, kThing);
}

// Room tidying: toys and clothes with the dashed outlines of their places, and kitchen things.
void AddRoom(engine::SpriteCatalog& c) {
    AddBackdrop(c, "room_backdrop");
    for (const char* n : {"room_teddy", "room_ball", "room_car", "room_duck", "room_sock", "room_dress", "room_cap",
                          "room_teddy_outline", "room_ball_outline", "room_car_outline", "room_duck_outline",
                          "room_sock_outline", "room_dress_outline", "room_cap_outline"})
        AddSprite(c, n, 300, 300, kThing);
    for (const char* n : {"room_cup", "room_spoon", "room_pan"}) AddSprite(c, n, 250, 250, kThing);
}

// Counting: fruit cards, the dots that count on them and plates with one to three hollows.
// On a card the three dots sit at (-0.6, -1.01), (0, -1.01) and (0.6, -1.01) units from its centre;
// the hollows of a plate are 0.76 units wide: one at the centre; two at x = -0.52 and 0.52; three at
// (0, 0.56), (-0.56, -0.38) and (0.56, -0.38).
void AddCounting(engine::SpriteCatalog& c) {
    AddBackdrop(c, "count_backdrop");
    for (const char* n : {"count_card_apple", "count_card_pear", "count_card_orange", "count_card_strawberry",
                          "count_card_banana"})
        AddSprite(c, n, 300, 340, kThing);
    AddSprite(c, "count_dot", 60, 60, kThing);
    for (const char* n : {"count_plate_1", "count_plate_2", "count_plate_3"}) AddSprite(c, n, 360, 360, kThing);
}

// Doors: cupboard doors shown closed and open (same frame, the open one swung at its left hinge with
// a shelf inside), the toy chest, and the pieces. The pieces are drawn 3 units wide but the game grows
// them to scale 8.5, so they are catalogued at 850 px per unit.
void AddDoors(engine::SpriteCatalog& c) {
    AddBackdrop(c, "door_backdrop");
    AddSprite(c, "door_closed", 400, 550, kThing);
    AddSprite(c, "door_open", 400, 550, kThing);
    AddSprite(c, "door_chest", 600, 400, kThing);
    for (const char* n : {"door_milk", "door_cheese", "door_apple", "door_train", "door_ball", "door_boat"})
        AddSprite(c, n, 300, 300, 850.0f);
}

// Applique: the felt board and five felt pictures cut into pieces. Each picture is drawn in one
// coordinate system and every piece is its own picture cropped to that piece. The comment after each
// piece gives where its centre sits in the assembled picture, in world units from the picture's centre
// (x right, y up). Pieces are listed back to front: later ones are sewn on top of earlier ones.
void AddApplique(engine::SpriteCatalog& c) {
    AddBackdrop(c, "appl_backdrop");
    AddSprite(c, "appl_board", 1400, 1100, kThing);
    // House, 7 pieces.
    AddSprite(c, "appl_house_sun", 266, 266, kThing);           // (-4.820, +3.020)
    AddSprite(c, "appl_house_chimney", 122, 262, kThing);       // (+2.330, +1.720)
    AddSprite(c, "appl_house_wall", 742, 407, kThing);          // (-0.070, -2.305)
    AddSprite(c, "appl_house_roof", 872, 407, kThing);          // (-0.070, +1.095)
    AddSprite(c, "appl_house_window", 232, 192, kThing);        // (-2.270, -1.830)
    AddSprite(c, "appl_house_door", 162, 277, kThing);          // (+2.130, -2.955)
    AddSprite(c, "appl_house_tree", 223, 417, kThing);          // (+5.030, -2.255)
    // Car, 11 pieces.
    AddSprite(c, "appl_car_flag", 192, 257, kThing);            // (-2.000, +3.455)
    AddSprite(c, "appl_car_roof", 832, 307, kThing);            // (-0.150, +0.905)
    AddSprite(c, "appl_car_window_back", 237, 222, kThing);     // (-2.475, +0.930)
    AddSprite(c, "appl_car_window_front", 252, 222, kThing);    // (+2.150, +0.930)
    AddSprite(c, "appl_car_body", 1022, 337, kThing);           // (+0.000, -1.795)
    AddSprite(c, "appl_car_taillight", 112, 222, kThing);       // (-4.750, -1.170)
    AddSprite(c, "appl_car_headlight", 222, 222, kThing);       // (+4.450, -1.220)
    AddSprite(c, "appl_car_bumper_back", 223, 113, kThing);     // (-5.100, -3.470)
    AddSprite(c, "appl_car_bumper_front", 223, 113, kThing);    // (+5.100, -3.470)
    AddSprite(c, "appl_car_wheel_back", 262, 262, kThing);      // (-2.800, -3.420)
    AddSprite(c, "appl_car_wheel_front", 262, 262, kThing);     // (+2.800, -3.420)
    // Flower pot, 8 pieces.
    AddSprite(c, "appl_flower_stem", 72, 442, kThing);          // (-0.170, -0.290)
    AddSprite(c, "appl_flower_leaf_left", 422, 272, kThing);    // (-2.370, -0.940)
    AddSprite(c, "appl_flower_leaf_right", 422, 297, kThing);   // (+2.030, +0.285)
    AddSprite(c, "appl_flower_pot", 452, 282, kThing);          // (-0.170, -3.340)
    AddSprite(c, "appl_flower_flower", 386, 386, kThing);       // (-0.170, +2.810)
    AddSprite(c, "appl_flower_bee", 212, 195, kThing);          // (-3.920, +2.744)
    AddSprite(c, "appl_flower_butterfly", 250, 206, kThing);    // (+3.880, +3.313)
    AddSprite(c, "appl_flower_ladybird", 246, 182, kThing);     // (-3.890, -3.840)
    // Fish, 8 pieces.
    AddSprite(c, "appl_fish_starfish", 241, 231, kThing);       // (-4.750, -3.120)
    AddSprite(c, "appl_fish_fin_top", 352, 227, kThing);        // (+0.100, +2.645)
    AddSprite(c, "appl_fish_fin_bottom", 252, 177, kThing);     // (+0.500, -2.455)
    AddSprite(c, "appl_fish_tail", 322, 462, kThing);           // (+4.450, +0.120)
    AddSprite(c, "appl_fish_body", 722, 452, kThing);           // (-0.400, +0.120)
    AddSprite(c, "appl_fish_stripe", 162, 332, kThing);         // (+2.300, +0.120)
    AddSprite(c, "appl_fish_eye", 222, 222, kThing);            // (-2.600, +0.770)
    AddSprite(c, "appl_fish_bubble", 243, 242, kThing);         // (-4.850, +3.070)
    // Rocket, 8 pieces.
    AddSprite(c, "appl_rocket_flame", 222, 252, kThing);        // (+0.580, -3.800)
    AddSprite(c, "appl_rocket_fin_left", 232, 272, kThing);     // (-1.770, -2.050)
    AddSprite(c, "appl_rocket_fin_right", 232, 272, kThing);    // (+2.930, -2.050)
    AddSprite(c, "appl_rocket_body", 312, 562, kThing);         // (+0.580, -0.150)
    AddSprite(c, "appl_rocket_nose", 322, 302, kThing);         // (+0.580, +3.550)
    AddSprite(c, "appl_rocket_moon", 172, 234, kThing);         // (-4.670, -0.250)
    AddSprite(c, "appl_rocket_star_1", 241, 231, kThing);       // (-3.120, +3.510)
    AddSprite(c, "appl_rocket_star_2", 222, 212, kThing);       // (+4.430, +1.700)
}

// Hide-and-seek: the living room, the things to find, the speech bubble that asks for one (its tail at
// the lower left; the picture inside it sits best about (0, 0.35) units from the bubble's centre, in a
// space about 3.6 units wide and 2.8 high) and the characters that peek out (paws along the bottom edge).
void AddSeek(engine::SpriteCatalog& c) {
    AddBackdrop(c, "seek_backdrop");
    for (const char* n : {"seek_cat", "seek_ball", "seek_teddy", "seek_duck", "seek_clock", "seek_shoe"})
        AddSprite(c, n, 300, 300, kThing);
    AddSprite(c, "seek_bubble", 500, 450, kThing);
    // The picture on the wall and the sofa's cushion, drawn as in the room at its scale, laid over
    // the room so that things hide behind their own shapes.
    AddSprite(c, "seek_frame", 290, 210, 50);
    AddSprite(c, "seek_cushion", 150, 150, 50);
    for (const char* n : {"peek_bunny", "peek_bear", "peek_fox"}) AddSprite(c, n, 400, 400, kThing);
}

// Jigsaw: five square pictures of 789 px, each cut by the catalogue into nine 263 px cells at 100 px
// per unit (each reaching 3 px into its neighbours). Pieces 0 to 7 are the outer cells clockwise from the top-left, piece 8 is the centre. The
// whole picture is also catalogued to show 12 units wide, and the wooden frame (13 units) has a
// transparent middle 11.8 units wide, so it just covers the edge of the whole picture.
void AddJigsaw(engine::SpriteCatalog& c) {
    AddBackdrop(c, "jig_backdrop");
    constexpr float kSide = 789, kCell = 263, kBleed = 3;
    constexpr int kCells[9][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}};
    for (const char* picture : {"jig_cat", "jig_coon", "jig_hare", "jig_squirrel", "jig_cat2"}) {
        AddSprite(c, picture, kSide, kSide, kThing);
        AddSprite(c, (std::string(picture) + "_whole").c_str(), kSide, kSide, kSide / 12.0f, {0.5f, 0.5f}, picture);
        for (int i = 0; i < 9; ++i) {
            // A cell reaches kBleed pixels into each neighbouring cell, so upright pieces overlap a
            // little and no light seam opens between them at any scale; its pivot stays on the
            // cell's own middle.
            const int cx = kCells[i][0], cy = kCells[i][1];
            const float left = cx > 0 ? kBleed : 0, right = cx < 2 ? kBleed : 0;
            const float top = cy > 0 ? kBleed : 0, bottom = cy < 2 ? kBleed : 0;
            const float w = kCell + left + right, h = kCell + top + bottom;
            AddSprite(c, (std::string(picture) + "_" + std::to_string(i)).c_str(), w, h, kThing,
                      {(left + kCell / 2) / w, (bottom + kCell / 2) / h}, picture, cx * kCell - left, cy * kCell - top);
        }
    }
    AddSprite(c, "jig_frame", 1300, 1300, kThing);
}

}  // namespace

void AddSpritesGamesA(engine::SpriteCatalog& c) {
    AddPresents(c);
    AddRoom(c);
    AddCounting(c);
    AddDoors(c);
    AddApplique(c);
    AddSeek(c);
    AddJigsaw(c);
}

}  // namespace content
