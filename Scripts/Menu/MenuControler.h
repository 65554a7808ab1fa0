#pragma once
// The menu scene's controller: its gravity, whether the menu takes input, and the way back to
// the play scene through the menu's curtain.

#include "engine/core/Behaviour.h"

class CanvasTransitionMenuScript;

class MenuControler : public engine::Behaviour {
public:
    static MenuControler* instance;

    const char* typeName() const override { return "MenuControler"; }
    void describe(engine::Fields& f) const override;
    int executionOrder() const override { return -100; }
    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

    void SetReady() { ready = true; }
    bool IsMenuReady() const { return ready; }
    void ClickQuit();
    void QuitMenu();

    CanvasTransitionMenuScript* canvasTransitionMenuScript = nullptr;  // set by the scene

private:
    bool ready = false;
};
