#pragma once
// "EngineSample": a small scene that shows the engine on its own (start it with
// --scene EngineSample): crates fall on a ledge under Box2D, a title is set with SDL_ttf, and a
// button drops one more crate.

namespace engine {
class Engine;
}

namespace app {

void registerSampleScene(engine::Engine& engine);

}  // namespace app
