// The rate prompt: now and then the menu asks for a rating with five stars. Five stars ask the
// grown-ups' gate, and once it is passed lead to the store's page for this game; fewer only close
// the panel and put the question off for a day. Once rated, it never asks again. Any passed
// parental check for rating (the padlock's too) rates.
#pragma once

#include <cstdint>
#include <string>

#include "engine/widgets.h"
#include "engine/world.h"

class Star;

class RatePanel : public engine::Component {
public:
    // ---- scene data
    engine::GameObject* _root = nullptr;  // the prompt panel; a separate object from this one
    std::string storeUrl;                 // the store page: "market://details?id=" + store id

    RatePanel();

    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // Seconds since 1970-01-01 00:00 UTC from the clock of the current world; 0 without one.
    double GetCurTime() const;

    void RateButtonPressed();
    void ComplainButtonPressed();
    void RateGood();
    void ClosePanel();

    bool chek() const { return _chek; }
    int32_t rate() const { return _rate; }

    // How long a put-off question waits, in seconds.
    static constexpr double kPutOffSeconds = 86400;

private:
    friend class Star;  // the stars set the answer
    engine::Action RateGoodListener();
    void PutOff();

    bool _chek = false;
    int32_t _rate = 0;
};

// The five star controls of the rate prompt: choosing star N lights stars one to N, makes the rate
// button usable and sets the panel's answer.
class Star : public engine::Component {
public:
    // ---- scene data
    engine::GameObject* _star1 = nullptr;  // the lit images of stars one to five
    engine::GameObject* _star2 = nullptr;
    engine::GameObject* _star3 = nullptr;
    engine::GameObject* _star4 = nullptr;
    engine::GameObject* _star5 = nullptr;
    RatePanel* _chek = nullptr;
    engine::Button* _rate = nullptr;

    Star();

    void Star1() { Choose(1); }
    void Star2() { Choose(2); }
    void Star3() { Choose(3); }
    void Star4() { Choose(4); }
    void Star5() { Choose(5); }

private:
    void Choose(int32_t n);
};
