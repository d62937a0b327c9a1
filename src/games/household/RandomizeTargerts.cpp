/*
 * Runs the shared static shuffle of Randomizer over this component's own arrays.
 */
#include "games/household/RandomizeTargerts.h"

#include "games/household/Randomizer.h"

void RandomizeTargerts::OnStart() { ShuffleTargets(); }

void RandomizeTargerts::ShuffleTargets() { Randomizer::Shuffle(world().random(), Targets, _tempGO, PosX, PosY); }
