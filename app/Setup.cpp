#include "app/Setup.h"

#include "GPGSIds.h"
#include "Scenes/Assets.h"
#include "Scenes/Scenes.h"
#include "Scripts/General/Addresses.h"
#include "Scripts/General/AdsScript.h"
#include "Scripts/General/AliensSprites.h"
#include "Scripts/General/DataSaver.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "Services/Ads/HouseAdService.h"
#include "Services/LocalGamesService.h"
#include "app/RunFiles.h"
#include "app/SampleScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Files.h"

namespace app {

std::optional<ScriptRunner> loadScript(const Options& options) {
    if (options.scriptPath.empty()) return ScriptRunner({});
    std::string why;
    const auto text = engine::files::read(options.scriptPath, &why, kMaxScriptBytes);
    if (!text) {
        engine::Log::error("cannot read the script " + options.scriptPath + ": " + why);
        return std::nullopt;
    }
    std::string error;
    auto actions = parseScript(*text, error);
    if (!actions) {
        engine::Log::error(options.scriptPath + ": " + error);
        return std::nullopt;
    }
    return ScriptRunner(std::move(*actions));
}

namespace {
// The game as a games service's console describes it.
GamesCatalogue gamesCatalogue() {
    return {
        .leaderboards = {{GPGSIds::leaderboard_leaderboard, "All-time best scores"}},
        .achievements = {{GPGSIds::achievement_score_50, "Hot Feet"},
                         {GPGSIds::achievement_score_100, "Fireproof"},
                         {GPGSIds::achievement_score_150, "Crater Legend"}},
    };
}

// What the house ad shows and plays of the game as it opens: the world's size, the roster as it
// stands, the aliens its reward picks from, its loop unless the sounds are off, and the store
// page. Before the game's state is up the ad shows
// its defaults alone.
services::HouseAdContent houseAdContent() {
    services::HouseAdContent content;
    content.storeAddress = Addresses::kStoreDetails;
    const Variables* v = Variables::instance;
    if (!v) return content;
    content.gameSize = {v->GetGameWidth(), v->GetGameHeight()};
    if (const AdsScript* ads = AdsScript::instance) content.prize = ads->AliensToWin();
    if (const SoundsScript* sounds = SoundsScript::instance) content.loop = sounds->AdLoop();
    const AliensSprites* sprites = AliensSprites::instance;
    for (int q = 0; q < Variables::combienAliens; ++q) {
        content.locked.push_back(v->IsAlienLocked(q));
        if (!sprites) continue;
        const int shape = q % AliensSprites::kShapes;
        content.looks.push_back({sprites->GetSpriteBody(shape),
                                 sprites->GetSpriteEyes(shape, "-Centre"), v->GetAlienColor(q)});
    }
    return content;
}
}  // namespace

ChosenServices chooseServices(engine::Engine& engine, const Options& options) {
    ChosenServices chosen;
    // Without an ad network on the desktop, the game serves its own house ads.
    const auto mode = services::houseAdModeNamed(options.ads).value_or(services::HouseAdMode::Fill);
    chosen.ads = std::make_unique<services::HouseAdService>(engine, mode, houseAdContent);
    // Nor a games service: a local one keeps the board and achievements beside the save file.
    auto games = std::make_unique<LocalGamesService>(engine, gamesCatalogue(), options.gamesOnline);
    // Its file is in the data folder, so it writes only while the game may save there.
    games->setMayWrite([] { return DataSaver::SavingAllowed(); });
    chosen.games = std::move(games);
    if (!options.runsOut.empty()) chosen.runs = std::make_unique<RunFiles>(options.runsOut);
    return chosen;
}

Start startGame(engine::Engine& engine, const Options& options,
                const services::PlatformServices& services) {
    engine.platform().setDataPath(options.dataDir.empty() ? engine::defaultDataPath()
                                                          : options.dataDir);
    if (options.seed) engine::Random::seed(*options.seed);
    Scenes::chooseArtDensity(engine.screen().width, engine.screen().height);
    // A window shows the attract run after a long idle; headless runs only when asked.
    Scenes::registerScenes(engine, services,
                           {options.autopilot, !options.headless || options.attract});
    registerSampleScene(engine);
    const std::string first = options.scene.empty() ? Scenes::firstScene() : options.scene;
    if (!engine.scenes().hasScene(first)) {
        engine::Log::error("no scene named " + first);
        return Start::UnknownScene;
    }
    // Started straight in a game scene, the game still needs what the first scene keeps for
    // the whole process (state, sounds, alien pictures): build those first.
    if (first == "GameScene" || first == "MenuScene") {
        engine.registerScene("KeptObjects", Scenes::buildKeptObjects);
        engine.scenes().loadNow("KeptObjects");
    }
    engine.scenes().loadNow(first);
    return Start::Started;
}

}  // namespace app
