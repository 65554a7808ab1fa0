#pragma once
// Holds the player's settings (GameSettings) for the whole process: loaded once at launch,
// written at every change through the same crash-safe write as the save file. Lives on an
// object of the first scene and survives every load; the scene builders hand it on.

#include <string>

#include "Scripts/General/GameSettings.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Scene;
}

class SettingsScript : public engine::Behaviour {
public:
    // data/<this>.txt beside the save file.
    static constexpr const char* kFileName = "com.vostel.glowcrater.settings";

    const char* typeName() const override { return "SettingsScript"; }
    void describe(engine::Fields& f) const override;
    // After Variables, which sets the data folder.
    int executionOrder() const override { return -990; }
    void onCreate() override;

    bool IsReducedMotion() const { return settings.reducedMotion; }
    void ChangeReducedMotion(bool etat);
    bool IsFirePassed() const { return settings.firePassed; }
    void SetFirePassed();

    void Load();
    void Save() const;

    // The kept settings object, or the one of a scene still being built; null if none.
    static SettingsScript* find(engine::Scene& scene);

private:
    GameSettings settings;
};
