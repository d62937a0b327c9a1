/*
 * Answers a press with a trigger and sound; without an animator, just the sound.
 */
#include "framework/CharacterPoke.h"

#include "core/MasterAudioMiniController.h"

void CharacterPoke::OnPressBegin() {
    if (_anim) _anim->SetTrigger("Poke");
    PlaySoundIfPresent(Sound);
}
