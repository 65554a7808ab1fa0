/*
 * Holds the reduced-motion choice as a local flag, read from the settings at start and flipped by
 * a click, which writes it back and shows or hides the off mark to match.
 */
#include "Scripts/Game/MotionToggleScript.h"

#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/SoundsScript.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

void MotionToggleScript::onStart() {
    reduced = settings && settings->IsReducedMotion();
    if (offMark) offMark->setActive(reduced);
}

void MotionToggleScript::ClickButtonMotion() {
    reduced = !reduced;
    if (settings) settings->ChangeReducedMotion(reduced);
    if (offMark) offMark->setActive(reduced);
    PlayClickIfAny();
}

void MotionToggleScript::describe(engine::Fields& f) const {
    f.add("settings", settings);
    f.add("offMark", offMark);
    f.add("reduced", reduced);
}
