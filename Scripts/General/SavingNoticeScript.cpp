/*
 * Shows or hides its own object once, at creation, depending on whether another copy holds the
 * data folder.
 */
#include "Scripts/General/SavingNoticeScript.h"

#include "Scripts/General/DataSaver.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

void SavingNoticeScript::onCreate() {
    gameObject().setActive(DataSaver::AnotherCopyHoldsFolder());
}

void SavingNoticeScript::describe(engine::Fields& f) const {
    f.add("shown", gameObject().activeSelf());
}
