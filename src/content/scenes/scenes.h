// One builder per scene, each in its own file in this folder, reading like a stage plan.
#pragma once

#include "engine/world.h"

namespace content::scenes {

void Menu(engine::World& w);         // 0: the menu
void Geometry(engine::World& w);     // 1: presents and shapes
void Clothes(engine::World& w);      // 2: room tidying
void Count(engine::World& w);        // 3: counting
void Windows(engine::World& w);      // 4: doors
void Applique(engine::World& w);     // 5: applique
void Room(engine::World& w);         // 6: hide-and-seek, with the peeking character
void KitchenBath(engine::World& w);  // 7: jigsaw puzzle
void Sizes(engine::World& w);        // 8: sizes
void Fridge(engine::World& w);       // 9: food into the fridge
void Conformity(engine::World& w);   // 10: matching
void Patches(engine::World& w);      // 11: patches
void BirdsFishes(engine::World& w);  // 12: birds and fishes
void Bedroom(engine::World& w);      // 13: bedroom tidying
void Food(engine::World& w);         // 14: feeding the characters
void Kitchen(engine::World& w);      // 15: pizza

}  // namespace content::scenes
