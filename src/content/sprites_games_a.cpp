// Pictures of mini-games 1 to 7: presents and shapes, room tidying, counting, doors, applique,
// hide-and-seek and the jigsaw. Every SVG in assets/sprites/games_a/ has one entry here with the
// SVG's own pixel size; things are drawn at 100 px per world unit, backdrops at 50.
#include "content/sprites.h"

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

}  // namespace

void AddSpritesGamesA(engine::SpriteCatalog& c) {
    AddPresents(c);
    AddRoom(c);
    AddCounting(c);
    AddDoors(c);
}

}  // namespace content
