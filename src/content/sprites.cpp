#include "content/sprites.h"

#include "content/content.h"

namespace content {

void AddSprites(engine::SpriteCatalog& catalog) {
    AddSpritesShared(catalog);
    AddSpritesGamesA(catalog);
    AddSpritesGamesB(catalog);
}

}  // namespace content
