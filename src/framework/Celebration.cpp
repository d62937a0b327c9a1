#include "framework/Celebration.h"

#include "framework/GameTutor.h"
#include "framework/Pickable.h"

void Celebration::OnActivate() {
    // Switched off, the hand drops the show it is in, and a later hint cannot start on it.
    if (_tutor) _tutor->gameObject().SetActive(false);
    StartRoutine(Cheer());
}

engine::Routine Celebration::Cheer() {
    if (CheerDelay > 0) co_await engine::Wait{CheerDelay};

    for (engine::Animator* a : _cheerers) {
        if (!a) continue;
        a->enabled = true;
        a->SetTrigger("Cheer");
    }

    if (_pieceCheers.empty()) co_return;
    size_t next = 0;
    for (Pickable* p : world().FindComponents<Pickable>()) {
        if (!p->IsCollected) continue;
        const auto& clip = _pieceCheers[next++ % _pieceCheers.size()];
        if (!clip) continue;
        engine::GameObject& obj = p->gameObject();
        engine::Animator* a = obj.Get<engine::Animator>();
        if (!a) a = &obj.Add<engine::Animator>();
        // The piece's own clips stay; its cheer is added under a name of its own.
        bool has = false;
        for (auto& c : a->clips) has = has || c == clip;
        if (!has) a->clips.push_back(clip);
        a->enabled = true;
        a->SetTrigger(clip->name);
    }
}
