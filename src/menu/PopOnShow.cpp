#include "menu/PopOnShow.h"

void PopOnShow::OnCreate() { _restScale = gameObject().localScale; }

void PopOnShow::OnActivate() {
    // The pop scales from the pose it starts in, so it must start from the rest size.
    gameObject().localScale = _restScale;
    if (animator) animator->SetTrigger(trigger);
}
