// Where the game becomes a game: the sprite catalogue, the scenes, the settings and the sounds.
// Every front-end sets up a world through these few calls.
#pragma once

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/world.h"

namespace content {

// Every sprite of the game: name, size in pixels, pixels per unit and pivot. The pictures
// themselves are PNG files named <name>.png in the asset folder (see AssetFolder).
void AddSprites(engine::SpriteCatalog& catalog);

// Registers scene 0 (the menu) and scenes 1 to 15 (the mini-games).
void RegisterScenes(engine::World& world);

// The real mixer: every sound group and both playlists synthesized at start-up.
std::unique_ptr<engine::Mixer> MakeMixer();

// The folder that holds the PNG pictures, found next to the program or through the
// PLAYROOM_ASSETS environment variable.
std::string AssetFolder(const std::string& programPath);

}  // namespace content
