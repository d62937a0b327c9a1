// What the menu's pages and cards are made of: controls, worded boxes, the veil behind an overlay
// and the card on it. Shared by the menu's builder and the grown-ups' corner.
#pragma once

#include <string>

#include "core/SoundNames.h"
#include "engine/text.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "framework/MiniGameController.h"

namespace content::scenes::menukit {

// The menu is drawn at one unit per reference pixel of a 1080-pixel-tall screen, on a backdrop
// 2400 x 1100 units.
inline constexpr float kBackdropHalfW = 1200, kBackdropHalfH = 550;

// The games in the order of the menu's board (top row first, left to right), with their pictures.
struct GameTile {
    MiniGameController::GameType type;
    const char* icon;
};
inline constexpr GameTile kGameTiles[] = {
    {MiniGameController::GameType::Geometry, "icon_geometry"},
    {MiniGameController::GameType::Clothes, "icon_clothes"},
    {MiniGameController::GameType::Count, "icon_count"},
    {MiniGameController::GameType::Windows, "icon_windows"},
    {MiniGameController::GameType::Applique, "icon_applique"},
    {MiniGameController::GameType::Room, "icon_room"},
    {MiniGameController::GameType::KitchenBath, "icon_kitchenbath"},
    {MiniGameController::GameType::Sizes, "icon_sizes"},
    {MiniGameController::GameType::Fridge, "icon_fridge"},
    {MiniGameController::GameType::Conformity, "icon_conformity"},
    {MiniGameController::GameType::Patches, "icon_patches"},
    {MiniGameController::GameType::BirdsFishes, "icon_birdsfishes"},
    {MiniGameController::GameType::Bedroom, "icon_bedroom"},
    {MiniGameController::GameType::Food, "icon_food"},
    {MiniGameController::GameType::Kitchen, "icon_kitchen"},
};

// A control: a picture that dips while held, clicks with a sound and then does `action`.
engine::Button& Control(engine::World& w, engine::GameObject* parent, const std::string& name,
                        const std::string& sprite, engine::Vec3 pos, float scale, int order, SoundNames sound,
                        engine::Action action);

// A card that pops up whenever it is shown.
void PopWhenShown(engine::GameObject& card);

// A dark veil over the whole screen that takes every press, so nothing behind an overlay reacts.
// Its object goes by kShadeName, so that the menu knows when it is covered.
inline constexpr const char* kShadeName = "Shade";
engine::GameObject& Shade(engine::World& w, engine::GameObject* parent, int order, float alpha);

// An overlay: the veil, and on it a card that takes presses and pops up whenever it is shown.
// `reach` is the half size of everything on the card, its controls included: the overlay scales
// down until all of it is on the screen.
engine::GameObject& OverlayCard(engine::World& w, engine::GameObject& root, const std::string& sprite, int order,
                                float shade, engine::Vec2 reach);

// True when no finger is on the screen but the one that has just lifted.
bool OnlyOneFingerDown(engine::World& w);

// An empty box for words in the reader's language, centred at `pos`, filled in later.
engine::TextBox& Label(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Vec3 pos, float width,
                       float height, float size, int order, bool bold = false);
// Words for grown-ups: a box of text in the reader's language, centred at `pos`.
engine::TextBox& Words(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& key,
                       engine::Vec3 pos, float width, float height, float size, int order, bool bold = false);

}  // namespace content::scenes::menukit
