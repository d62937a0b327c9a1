/*
 * Each batch shuffles the columns and then starts one delayed grow routine per presenter, while
 * the animators are driven by triggers alone.
 */
#include "games/household/RandomizerFood.h"

#include "core/MasterAudioMiniController.h"
#include "games/household/Food.h"

void RandomizerFood::OnStart() {
    ShuffleColumns();
    SetThree(0.75f);
}

void RandomizerFood::SetThree(float posY) {
    ShuffleColumns();
    for (size_t i = 0; i < _food.size(); ++i) {
        if (Food* food = _food[i]) food->StartRoutine(food->SetObject(0.5f, posY));
        // Bubble and whoosh go out at once, half a second ahead of the food.
        if (i < _bubbleAnim.size() && _bubbleAnim[i]) _bubbleAnim[i]->SetTrigger("On");
        PlaySoundIfPresent(SoundNames::whooshfast);
    }
}

void RandomizerFood::Eat() {
    // The length of _food sets the count here too, so characters past its end stay still.
    for (size_t i = 0; i < _food.size(); ++i)
        if (i < _charAnim.size() && _charAnim[i]) _charAnim[i]->SetTrigger("Eat");
    if (!_go) return;
    for (auto* child : _go->children())
        if (auto* anim = child->Get<engine::Animator>()) anim->SetTrigger("Eat");
}
