// The event names of the event bus. The text on the bus is the member name exactly as declared.
#pragma once

enum class EventsName {
    ClickSlotOnDesk,
    ClickSlotOnInvent,
    SelectSlot,
    MakeMove,
    SetEnergy,
    CostEnergy,
    CheckMoves,
    SetEnergyTimer,
    ClickInventDrop,
    LanguageChange,
    UpdateLevelsInMenu,
    NextTutorial,
    UpdateMoneyLabels,
    UpdateMoney,
    HelperSlotClick,
    ParentOpen,
    CheckPolicy,
    CheckTerms,
    GoodTerms,
    GoodPolicy,
    RateGoodResponce,
    RateRequest,
};

const char* EventName(EventsName e);
