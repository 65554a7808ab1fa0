/*
 * Keeps one GameSettings in memory and writes the whole of it after a change. onCreate moves the
 * object among the kept ones before loading, and find looks it up there by the name "Settings", so
 * the object must bear that name.
 */
#include "Scripts/General/SettingsScript.h"

#include "Scripts/General/DataSaver.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void SettingsScript::onCreate() {
    // One holder per process: a second copy leaves the first one in charge.
    if (engine::GameObject* kept = engine().scenes().kept().findByName("Settings")) {
        // The kept object may be this very one, and a name alone proves nothing, hence both tests.
        if (kept != &gameObject() && kept->getComponent<SettingsScript>()) {
            gameObject().destroy();
            return;
        }
    }
    engine().scenes().keep(gameObject());
    Load();
}

void SettingsScript::Load() {
    // A missing or damaged file gives the defaults; the loader has logged why.
    settings = DataSaver::loadData<GameSettings>(kFileName).value_or(GameSettings{});
}

void SettingsScript::Save() const {
    DataSaver::saveData(settings, kFileName);
}

void SettingsScript::ChangeReducedMotion(bool etat) {
    settings.reducedMotion = etat;
    Save();
}

void SettingsScript::SetFirePassed() {
    // The flag only goes from false to true, so repeated calls cost no write.
    if (settings.firePassed) return;
    settings.firePassed = true;
    Save();
}

SettingsScript* SettingsScript::find(engine::Scene& scene) {
    // Kept objects come first, so the holder in charge wins over a duplicate in the given scene.
    for (engine::Scene* s : {&scene.engine().scenes().kept(), &scene}) {
        if (engine::GameObject* o = s->findByName("Settings")) {
            if (auto* script = o->getComponent<SettingsScript>()) return script;
        }
    }
    return nullptr;
}

void SettingsScript::describe(engine::Fields& f) const {
    f.add("reducedMotion", settings.reducedMotion);
    f.add("firePassed", settings.firePassed);
}
