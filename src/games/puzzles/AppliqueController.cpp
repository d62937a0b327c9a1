/*
 * Moves along the row by index, checking each of the two pictures separately.
 */
#include "games/puzzles/AppliqueController.h"

void AppliqueController::OnStart() { ActivateApplique(0); }

void AppliqueController::ActivateApplique(int32_t num) {
    const auto count = static_cast<int32_t>(_appliques.size());
    // One past the end shows nothing but still hides the last: with 4 pictures, 4 turns off
    // picture 3.
    if (num >= 0 && num < count && _appliques[num]) _appliques[num]->SetActive(true);
    if (num > 0 && num - 1 < count && _appliques[num - 1]) _appliques[num - 1]->SetActive(false);
}
