/*
 * Sets up the process-wide game state, answers queries about it and writes it out as one record.
 * onCreate sizes the play area, prepares the data folder, fills in defaults and then lays the
 * saved record over them. Afterwards the setters change a field and most call SaveGame at once,
 * which gathers the fields through record. Scoring is the exception: AugmenteScore and GereRate
 * change memory only, until something calls SaveGame.
 */
#include "Scripts/General/Variables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Scripts/General/DataSaver.h"
#include "Scripts/General/GameInfos.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

Variables* Variables::instance = nullptr;

// One side stays at its base length and the other grows. A 1080 x 1920 screen has a ratio of 1.78,
// so the width becomes 126 * 1080 / 1920 = 70.875. At 1080 x 2400 the ratio is 2.22 and the height
// becomes 140; the cap limits it to 147. A size of zero or less gives the base 63 x 126, which
// also avoids dividing by zero.
engine::Vec2 Variables::AdaptGameSize(int screenWidth, int screenHeight) {
    engine::Vec2 size{63.f, 126.f};
    if (screenWidth <= 0 || screenHeight <= 0) return size;
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // Screens taller than 9:21 are letterboxed to 9:21 (the window shows bars), so the play
    // area and the floors it holds stay bounded.
    const float r = std::min(h / w, kTallestAspect);
    if (r < 2.f) {
        size.x = 126.f * w / h;
    } else if (r > 2.f) {
        size.y = 63.f * r;
    }
    return size;
}

void Variables::onCreate() {
    // Returning here also keeps a second copy from reading the save again or claiming the folder.
    if (instance && instance != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
    engine().scenes().keep(gameObject());
    development = engine().config().development;

    const auto& screen = engine().screen();
    vecGameSize = AdaptGameSize(screen.width, screen.height);
    engine().setTargetFrameRate(60);
    engine().setFixedDeltaTime(0.016666668f);

    // The order matters: the path must be set before the folder is claimed and the record read.
    // The defaults must be in place before LoadGame, since copyFrom leaves untouched whatever a
    // short list does not cover, and filling them afterwards would wipe the loaded progress.
    DataSaver::SetPersistentDataPath(engine().platform().dataPath());
    DataSaver::ClaimDataFolder();
    ChargeAliensLocked();
    ChargeAlienColors();
    ChargeAchievementsScore();
    LoadGame();
    CalculCarrousel();
}

void Variables::onDestroy() {
    if (instance == this) instance = nullptr;
}

float Variables::GetDpi() {
    const float dpi =
        engine().platform().isAndroid() ? engine().platform().androidDpi() : engine().screen().dpi;
    // Zero, negative, infinite and NaN densities all fall through to the default, with one warning
    // for the life of this object.
    if (std::isfinite(dpi) && dpi > 0.f) return dpi;
    // An unknown density would make every drag infinitely long: steer at a sound default.
    if (!dpiFallbackLogged) {
        dpiFallbackLogged = true;
        engine::Log::warning("screen density unknown, using " + std::to_string(int(kDefaultDpi)) +
                             " dpi");
    }
    return kDefaultDpi;
}

void Variables::AugmenteScore() {
    ++score;
    if (score > bestScore) bestScore = score;
    // The score climbs by one, so this equality holds once per run, on the tenth point.
    if (score == 10) GereRate();
}

void Variables::SetOnlineScore(int combien) {
    // An online score can only raise the best one; an equal or lower value causes no write.
    if (combien <= bestScore) return;
    bestScore = combien;
    SaveGame();
}

void Variables::ChangePlayMusic(bool etat) {
    playMusic = etat;
    SaveGame();
}

void Variables::ChangePlaySounds(bool etat) {
    playSounds = etat;
    SaveGame();
}

void Variables::AcceptPrivacyPolicy() {
    privacyPolicyAccepted = true;
    SaveGame();
}

void Variables::GereRate() {
    // rateUpdated is never cleared, so the count grows at most once in the life of this object,
    // however many runs reach ten points. The limit test prevents signed overflow on a huge saved
    // count.
    if (rateUpdated) return;
    rateUpdated = true;
    if (rateCount < std::numeric_limits<int>::max()) ++rateCount;
}

void Variables::ResetRate() {
    rateCount = 0;
    SaveGame();
}

void Variables::FinRateMessage() {
    rateCount = 10;
    SaveGame();
}

void Variables::CalculCarrousel() {
    // Page spacing keeps the ratio of 46 to 63 on wider screens: a width of 70.875 gives 51.75. At
    // 63 the initial 46 stands. This reads vecGameSize, so it must follow AdaptGameSize.
    if (GetGameWidth() > 63.f) espaceEntrePages = GetGameWidth() * 46.f / 63.f;
}

float Variables::GetPageScale() const {
    // The scale never drops below 1; a width of 70.875 gives 1.125.
    return GetGameWidth() > 63.f ? GetGameWidth() / 63.f : 1.f;
}

void Variables::SetQuelAlien(int quel) {
    quelAlien = quel;
    SaveGame();
}

void Variables::ChargeAlienColors() {
    alienColor[0] = engine::Color::bytes(153, 215, 11);
    alienColor[1] = engine::Color::bytes(255, 201, 14);
    alienColor[2] = engine::Color::bytes(94, 174, 255);
    alienColor[3] = engine::Color::bytes(255, 130, 170);
}

engine::Color Variables::GetAlienColor(int quel) const {
    // Each colour covers 24 consecutive aliens, so 96 aliens use exactly the four entries: alien
    // 50 gets colour 2. Clamping first keeps the index between 0 and 3.
    return alienColor[static_cast<size_t>(std::clamp(quel, 0, combienAliens - 1) / 24)];
}

void Variables::ChargeAliensLocked() {
    alienLocked.fill(true);
    alienLocked[0] = false;
}

bool Variables::IsAlienLocked(int quel) const {
    // An index outside the roster answers for the nearest end, so 200 reads alien 95. UnlockAlien
    // ignores such an index instead.
    return alienLocked[static_cast<size_t>(std::clamp(quel, 0, combienAliens - 1))];
}

void Variables::UnlockAlien(int quel) {
    if (quel < 0 || quel >= combienAliens) return;
    alienLocked[static_cast<size_t>(quel)] = false;
    SaveGame();
}

int Variables::GetCombienAliensUnlocked() const {
    return static_cast<int>(std::count(alienLocked.begin(), alienLocked.end(), false));
}

void Variables::ChargeAchievementsScore() {
    achievementsScore.fill(false);
}

void Variables::SetAchievementDone(int quel) {
    // The bound of 3 matches the size of achievementsScore and must change with it, here and in
    // the query below.
    if (quel < 0 || quel >= 3) return;
    achievementsScore[static_cast<size_t>(quel)] = true;
    SaveGame();
}

bool Variables::IsAchievementScoreDone(int quel) const {
    return quel >= 0 && quel < 3 && achievementsScore[static_cast<size_t>(quel)];
}

// A field that should survive a restart has to be copied both here and in copyFrom.
GameInfos Variables::record() const {
    GameInfos record;
    record.bestScore = bestScore;
    record.quelAlien = quelAlien;
    record.alienLocked.assign(alienLocked.begin(), alienLocked.end());
    record.privacyPolicyAccepted = privacyPolicyAccepted;
    record.rateCount = rateCount;
    record.playMusic = playMusic;
    record.playSounds = playSounds;
    record.achievementsScore.assign(achievementsScore.begin(), achievementsScore.end());
    return record;
}

void Variables::SaveGame() {
    DataSaver::saveData(record(), savesName);
}

void Variables::LoadGame() {
    // Deleting before reading makes the load find no record, so the defaults from onCreate stay.
    if (effaceMemoire) DataSaver::deleteData(savesName);
    const auto record = DataSaver::loadData<GameInfos>(savesName);
    if (record) copyFrom(*record);
}

void Variables::copyFrom(const GameInfos& r) {
    // Values the game never writes are brought back into range, each with a word.
    auto outOfRange = [](const std::string& what) { engine::Log::warning("saved " + what); };
    bestScore = r.bestScore;
    if (bestScore < 0) {
        outOfRange("bestScore " + std::to_string(r.bestScore) + " is negative; 0 is kept");
        bestScore = 0;
    }
    // A selection outside the roster would index past its arrays: keep the default alien.
    if (r.quelAlien >= 0 && r.quelAlien < combienAliens) {
        quelAlien = r.quelAlien;
    } else {
        engine::Log::warning("saved alien " + std::to_string(r.quelAlien) +
                             " is not in the roster; alien 0 is selected");
    }
    // Shorter lists (older builds) leave the rest as they are; surplus entries are ignored.
    for (size_t i = 0; i < r.alienLocked.size() && i < alienLocked.size(); ++i) {
        alienLocked[i] = r.alienLocked[i];
    }
    // Alien 0 is freed before the selection is checked, so the fallback below always lands on an
    // unlocked alien.
    if (alienLocked[0]) {
        outOfRange("list locks alien 0, which is always unlocked");
        alienLocked[0] = false;
    }
    // This has to follow the merge of the lock list. If alien 30 is selected but the saved list
    // has 24 entries, alien 30 is still locked by default and the selection returns to 0.
    if (alienLocked[static_cast<size_t>(quelAlien)]) {
        outOfRange("alien " + std::to_string(quelAlien) + " is locked; alien 0 is selected");
        quelAlien = 0;
    }
    privacyPolicyAccepted = r.privacyPolicyAccepted;
    playMusic = r.playMusic;
    playSounds = r.playSounds;
    rateCount = r.rateCount;
    if (rateCount < 0) {
        outOfRange("rateCount " + std::to_string(r.rateCount) + " is negative; 0 is kept");
        rateCount = 0;
    }
    for (size_t i = 0; i < r.achievementsScore.size() && i < achievementsScore.size(); ++i) {
        achievementsScore[i] = r.achievementsScore[i];
    }
}

void Variables::describe(engine::Fields& f) const {
    f.add("savesName", savesName);
    f.add("development", development);
    f.add("effaceMemoire", effaceMemoire);
    f.add("vecGameSize", vecGameSize);
    f.add("moveScaleSpeed", moveScaleSpeed);
    f.add("combienCartesParPage", combienCartesParPage);
    f.add("hauteurCarrousel", hauteurCarrousel);
    f.add("espaceEntrePages", espaceEntrePages);
    f.add("score", score);
    f.add("bestScore", bestScore);
    f.add("alienLocked", std::vector<bool>(alienLocked.begin(), alienLocked.end()));
    f.add("quelAlien", quelAlien);
    f.add("alienColor", std::vector<engine::Color>(alienColor.begin(), alienColor.end()));
    f.add("privacyPolicyAccepted", privacyPolicyAccepted);
    f.add("rateCount", rateCount);
    f.add("rateUpdated", rateUpdated);
    f.add("playMusic", playMusic);
    f.add("playSounds", playSounds);
    f.add("achievementsScore",
          std::vector<bool>(achievementsScore.begin(), achievementsScore.end()));
}
