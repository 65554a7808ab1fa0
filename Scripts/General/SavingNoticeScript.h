#pragma once
// The notice of a copy of the game that does not save because another copy holds the data
// folder: a slim card on the first screens the player sees (the privacy and rating panels, the
// start screen). It takes no input, so it never stands in the way of play.

#include "engine/core/Behaviour.h"

class SavingNoticeScript : public engine::Behaviour {
public:
    static constexpr const char* kWords =
        "Glow Crater is already running: this copy will not save.";

    const char* typeName() const override { return "SavingNoticeScript"; }
    void describe(engine::Fields& f) const override;
    // After Variables, which claims the data folder.
    void onCreate() override;
};
