/*
 * Turns an event enumerator into its bus text by using its value as an index, so kNames must keep
 * the order of the enum.
 */
#include "core/EventsName.h"

namespace {
constexpr const char* kNames[] = {
    "ClickSlotOnDesk", "ClickSlotOnInvent", "SelectSlot",       "MakeMove",       "SetEnergy",
    "CostEnergy",      "CheckMoves",        "SetEnergyTimer",   "ClickInventDrop", "LanguageChange",
    "UpdateLevelsInMenu", "NextTutorial",   "UpdateMoneyLabels", "UpdateMoney",   "HelperSlotClick",
    "ParentOpen",      "CheckPolicy",       "CheckTerms",       "GoodTerms",      "GoodPolicy",
    "RateGoodResponce", "RateRequest",
};
}  // namespace

const char* EventName(EventsName e) {
    // A negative value becomes a huge unsigned one, so the single upper bound check catches it too
    // and gives "".
    auto i = static_cast<unsigned>(e);
    return i < sizeof kNames / sizeof kNames[0] ? kNames[i] : "";
}
