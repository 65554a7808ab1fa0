#pragma once
// The outside services the game talks to, chosen once at start-up (app/) and handed to the
// scene builders, which set them on the behaviours that use them. Not owned here; each one
// outlives the engine that runs the scenes.

namespace services {

class AdService;
class GamesService;
class RunSink;

struct PlatformServices {
    AdService* ads = nullptr;       // rewarded ads; none means no ad is ever ready
    GamesService* games = nullptr;  // sign-in, leaderboard, achievements; none: no calls
    RunSink* runs = nullptr;        // where finished runs go; none: runs are not recorded
};

}  // namespace services
