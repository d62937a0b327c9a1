// Pictures of the mini-games from the sizes game to the pizza. Each entry is the SVG's own pixel
// size, its pixels per unit and, where it matters, its pivot; the SVGs are in assets/sprites/games_b/.
// Things are drawn at 100 px per unit and backdrops (44 x 20 units) at 50; pieces a game grows
// to a fixed scale carry 100 x that scale, so they show at the size they were drawn.
#include "content/sprites.h"

namespace content {

void AddSpritesGamesB(engine::SpriteCatalog& c) {
    // Sizes: a sunny playground; balls, presents and ring pyramids in three sizes; the benches they go on.
    AddSprite(c, "size_backdrop", 2200, 1000, 50);
    AddSprite(c, "size_ball_s", 200, 200, 100);
    AddSprite(c, "size_ball_m", 300, 300, 100);
    AddSprite(c, "size_ball_l", 400, 400, 100);
    AddSprite(c, "size_present_s", 200, 200, 100);
    AddSprite(c, "size_present_m", 300, 300, 100);
    AddSprite(c, "size_present_l", 400, 400, 100);
    AddSprite(c, "size_pyramid_s", 160, 200, 100);
    AddSprite(c, "size_pyramid_m", 240, 300, 100);
    AddSprite(c, "size_pyramid_l", 320, 400, 100);
    AddSprite(c, "size_bench", 800, 100, 100);

    // Fridge: the kitchen, the open fridge and its door (hinged on its left edge, so scaling it in x
    // swings it shut towards the hinge), the thought bubble; the foods are grown to 0.75.
    AddSprite(c, "fridge_backdrop", 2200, 1000, 50);
    AddSprite(c, "fridge_inside", 900, 1300, 100);
    AddSprite(c, "fridge_door", 900, 1300, 100, {0.0f, 0.5f});
    AddSprite(c, "fridge_bubble", 360, 360, 100);
    AddSprite(c, "fridge_milk", 300, 300, 75);
    AddSprite(c, "fridge_cheese", 300, 300, 75);
    AddSprite(c, "fridge_egg", 300, 300, 75);
    AddSprite(c, "fridge_sausage", 300, 300, 75);
    AddSprite(c, "fridge_carrot", 300, 300, 75);
    AddSprite(c, "fridge_apple", 300, 300, 75);
    AddSprite(c, "fridge_yogurt", 300, 300, 75);
    AddSprite(c, "fridge_butter", 300, 300, 75);
    AddSprite(c, "fridge_juice", 300, 300, 75);
    AddSprite(c, "fridge_tomato", 300, 300, 75);
    AddSprite(c, "fridge_cake", 300, 300, 75);
    AddSprite(c, "fridge_fish", 300, 300, 75);
    AddSprite(c, "fridge_pear", 300, 300, 75);
    AddSprite(c, "fridge_icecream", 300, 300, 75);
    AddSprite(c, "fridge_broccoli", 300, 300, 75);

    // Matching: the living room, five things each missing a part, the parts and the wrong candidates.
    AddSprite(c, "match_backdrop", 2200, 1000, 50);
    AddSprite(c, "match_clock", 600, 600, 100);
    AddSprite(c, "match_pot", 600, 600, 100);
    AddSprite(c, "match_lamp", 600, 600, 100);
    AddSprite(c, "match_vase", 600, 600, 100);
    AddSprite(c, "match_fruits", 600, 600, 100);
    AddSprite(c, "match_clock_hands", 300, 300, 100);
    AddSprite(c, "match_pot_lid", 300, 300, 100);
    AddSprite(c, "match_lamp_shade", 300, 300, 100);
    AddSprite(c, "match_vase_flowers", 300, 300, 100);
    AddSprite(c, "match_fruits_pile", 300, 300, 100);
    AddSprite(c, "match_fake_sock", 300, 300, 100);
    AddSprite(c, "match_fake_spoon", 300, 300, 100);
    AddSprite(c, "match_fake_leaf", 300, 300, 100);
    AddSprite(c, "match_fake_button", 300, 300, 100);
    AddSprite(c, "match_fake_key", 300, 300, 100);

    // Patches: the sewing room, three clothes, twelve patches, the sewing box shut and open, the rocking chair.
    AddSprite(c, "patch_backdrop", 2200, 1000, 50);
    AddSprite(c, "patch_jeans", 900, 900, 100);
    AddSprite(c, "patch_tshirt", 900, 900, 100);
    AddSprite(c, "patch_jacket", 900, 900, 100);
    AddSprite(c, "patch_heart", 180, 180, 100);
    AddSprite(c, "patch_star", 180, 180, 100);
    AddSprite(c, "patch_flower", 180, 180, 100);
    AddSprite(c, "patch_circle", 180, 180, 100);
    AddSprite(c, "patch_car", 180, 180, 100);
    AddSprite(c, "patch_moon", 180, 180, 100);
    AddSprite(c, "patch_fish", 180, 180, 100);
    AddSprite(c, "patch_leaf", 180, 180, 100);
    AddSprite(c, "patch_cloud", 180, 180, 100);
    AddSprite(c, "patch_apple", 180, 180, 100);
    AddSprite(c, "patch_butterfly", 180, 180, 100);
    AddSprite(c, "patch_sun", 180, 180, 100);
    AddSprite(c, "patch_box_closed", 300, 240, 100);
    AddSprite(c, "patch_box_open", 300, 240, 100);
    AddSprite(c, "patch_chair", 500, 600, 100);

    // Birds and fishes: the tree and the pond, four birds, four fishes, the nests and lily pads they go to.
    AddSprite(c, "bird_backdrop", 2200, 1000, 50);
    AddSprite(c, "bird_red", 300, 300, 100);
    AddSprite(c, "bird_blue", 300, 300, 100);
    AddSprite(c, "bird_yellow", 300, 300, 100);
    AddSprite(c, "bird_green", 300, 300, 100);
    AddSprite(c, "bird_fish_orange", 300, 300, 100);
    AddSprite(c, "bird_fish_purple", 300, 300, 100);
    AddSprite(c, "bird_fish_teal", 300, 300, 100);
    AddSprite(c, "bird_fish_pink", 300, 300, 100);
    AddSprite(c, "bird_nest", 340, 160, 100);
    AddSprite(c, "bird_lily", 340, 160, 100);

    // Bedroom: the room, and three of each thing to tidy away.
    AddSprite(c, "bed_backdrop", 2200, 1000, 50);
    AddSprite(c, "bed_pillow_1", 300, 300, 100);
    AddSprite(c, "bed_pillow_2", 300, 300, 100);
    AddSprite(c, "bed_pillow_3", 300, 300, 100);
    AddSprite(c, "bed_hat_1", 300, 300, 100);
    AddSprite(c, "bed_hat_2", 300, 300, 100);
    AddSprite(c, "bed_hat_3", 300, 300, 100);
    AddSprite(c, "bed_book_1", 300, 300, 100);
    AddSprite(c, "bed_book_2", 300, 300, 100);
    AddSprite(c, "bed_book_3", 300, 300, 100);
    AddSprite(c, "bed_bear_1", 300, 300, 100);
    AddSprite(c, "bed_bear_2", 300, 300, 100);
    AddSprite(c, "bed_bear_3", 300, 300, 100);
    AddSprite(c, "bed_shirt_1", 300, 300, 100);
    AddSprite(c, "bed_shirt_2", 300, 300, 100);
    AddSprite(c, "bed_shirt_3", 300, 300, 100);

    // Feeding: the picnic meadow, three hungry friends waiting and munching, the speech bubble, the
    // blanket; the foods are grown to 0.75.
    AddSprite(c, "feed_backdrop", 2200, 1000, 50);
    AddSprite(c, "feed_bear", 600, 600, 100);
    AddSprite(c, "feed_bear_eat", 600, 600, 100);
    AddSprite(c, "feed_bunny", 600, 600, 100);
    AddSprite(c, "feed_bunny_eat", 600, 600, 100);
    AddSprite(c, "feed_monkey", 600, 600, 100);
    AddSprite(c, "feed_monkey_eat", 600, 600, 100);
    AddSprite(c, "feed_bubble", 360, 360, 100);
    AddSprite(c, "feed_blanket", 2400, 300, 100);
    AddSprite(c, "feed_honey", 300, 300, 75);
    AddSprite(c, "feed_fish", 300, 300, 75);
    AddSprite(c, "feed_berries", 300, 300, 75);
    AddSprite(c, "feed_cookie", 300, 300, 75);
    AddSprite(c, "feed_pear", 300, 300, 75);
    AddSprite(c, "feed_carrot", 300, 300, 75);
    AddSprite(c, "feed_cabbage", 300, 300, 75);
    AddSprite(c, "feed_lettuce", 300, 300, 75);
    AddSprite(c, "feed_strawberry", 300, 300, 75);
    AddSprite(c, "feed_radish", 300, 300, 75);
    AddSprite(c, "feed_banana", 300, 300, 75);
    AddSprite(c, "feed_orange", 300, 300, 75);
    AddSprite(c, "feed_coconut", 300, 300, 75);
    AddSprite(c, "feed_kiwi", 300, 300, 75);
    AddSprite(c, "feed_grapes", 300, 300, 75);

    // Pizza: the kitchen counter, the pizza, the fridge shut and open; the toppings are grown to 4.1.
    AddSprite(c, "pizza_backdrop", 2200, 1000, 50);
    AddSprite(c, "pizza_base", 1100, 1100, 100);
    AddSprite(c, "pizza_fridge", 800, 1200, 100);
    AddSprite(c, "pizza_fridge_open", 800, 1200, 100);
    AddSprite(c, "pizza_tomato", 250, 250, 410);
    AddSprite(c, "pizza_cheese", 250, 250, 410);
    AddSprite(c, "pizza_mushroom", 250, 250, 410);
    AddSprite(c, "pizza_olive", 250, 250, 410);
    AddSprite(c, "pizza_pepper", 250, 250, 410);
    AddSprite(c, "pizza_salami", 250, 250, 410);
    AddSprite(c, "pizza_basil", 250, 250, 410);
    AddSprite(c, "pizza_onion", 250, 250, 410);
    AddSprite(c, "pizza_corn", 250, 250, 410);
    AddSprite(c, "pizza_ham", 250, 250, 410);
    AddSprite(c, "pizza_pineapple", 250, 250, 410);
    AddSprite(c, "pizza_egg", 250, 250, 410);
}

}  // namespace content
