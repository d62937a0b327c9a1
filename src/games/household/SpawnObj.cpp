/*
 * Shows a door by enabling one of two sprites, with _closed remembering which, so that repeated
 * near calls make one sound.
 */
#include "games/household/SpawnObj.h"

#include "core/MasterAudioMiniController.h"
#include "games/household/SpawnerBox.h"

// EndTouchAnimation calls this operation by name, so the two strings must stay equal.
SpawnObj::SpawnObj() { DefineOperation("CloseDoor", [this] { CloseDoor(); }); }

void SpawnObj::OnCreate() {
    Pickable::OnCreate();
    // Set after the base call, so these values stand whatever it does.
    BoundX = 5;
    BoundY = 10;
}

void SpawnObj::NextStep() {
    if (_box) _box->StartRoutine(_box->SetObject(0, 8.5f));
}

void SpawnObj::NearPlaceAnimation() {
    // The creak belongs to the moment the door opens, not to every frame it stays open.
    if (_closed) {
        // Cleared at the first near call; the sound can play again only after CloseDoor. It starts
        // out false, so an approach before any CloseDoor is silent.
        _closed = false;
        if (_food) PlaySoundIfPresent(SoundNames::refrigeratoropen);
    }
    if (_doorOpened) _doorOpened->enabled = true;
    if (_doorClosed) _doorClosed->enabled = false;
}

void SpawnObj::FarPlaceAnimation() { CloseDoor(); }

void SpawnObj::EndTouchAnimation() { CallLater("CloseDoor", 1); }

void SpawnObj::EndTouchAnimationMiss() { PlaySoundIfPresent(SoundNames::error); }

void SpawnObj::CloseDoor() {
    if (_doorOpened) _doorOpened->enabled = false;
    if (_doorClosed) _doorClosed->enabled = true;
    _closed = true;
}
