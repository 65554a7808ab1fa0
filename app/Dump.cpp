/*
 * Builds one JSON value from the engine's current state and writes it out as text indented by one
 * space. dumpState visits the current scene first, then the kept one, and hands each object to
 * describeObject, which has its components describe themselves into a fresh Fields apiece.
 * writeDump serialises the result and reports a failed write through both its return value and the
 * log.
 */
#include "app/Dump.h"

#include <cstring>

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/FileStreams.h"

namespace app {
namespace {
using nlohmann::json;

// Matches exact type names: a component of another type keeps its fields in its own entry only.
bool isRenderer(const char* type) {
    return !std::strcmp(type, "SpriteRenderer") || !std::strcmp(type, "Image") ||
           !std::strcmp(type, "Text");
}

json describeObject(const engine::GameObject& o) {
    const auto& t = o.transform();
    const engine::Vec3 p = t.position();
    const engine::Vec3 s = t.localScale();
    json j = {{"path", o.path()},
              {"name", o.name()},
              {"tag", o.tag()},
              {"active", o.activeInHierarchy()},
              {"activeSelf", o.activeSelf()},
              {"position", {p.x, p.y, p.z}},
              {"rotation", t.rotation()},
              {"scale", {s.x, s.y, s.z}}};
    // Starting from empty arrays gives [] for an object without components, where a default json
    // would give null.
    json behaviours = json::array();
    json components = json::array();
    for (const auto& c : o.components()) {
        engine::Fields f;
        c->describe(f);
        const json& fields = f.json();
        // Behaviours also record whether they started; the continue keeps them out of "components"
        // and the lifting of fields below.
        if (const auto* b = dynamic_cast<const engine::Behaviour*>(c.get())) {
            behaviours.push_back(
                {{"type", c->typeName()}, {"started", b->started()}, {"fields", fields}});
            continue;
        }
        if (isRenderer(c->typeName())) {
            // Copies these fields up to the object itself, first component wins: with a
            // SpriteRenderer before a Text, both having "color", the object shows the
            // SpriteRenderer's, and the Text's stays in its own entry.
            for (const char* key : {"sprite", "color", "flipX", "flipY", "text"}) {
                if (fields.contains(key) && !j.contains(key)) j[key] = fields[key];
            }
        }
        components.push_back({{"type", c->typeName()}, {"fields", fields}});
    }
    j["behaviours"] = behaviours;
    j["components"] = components;
    return j;
}
}  // namespace

json dumpState(engine::Engine& engine) {
    json objects = json::array();
    auto add = [&](engine::Scene& scene) {
        scene.forEachObject([&](engine::GameObject& o) { objects.push_back(describeObject(o)); });
    };
    // May be null: then only kept objects are listed and "scene" is empty.
    engine::Scene* current = engine.scenes().current();
    if (current) add(*current);
    add(engine.scenes().kept());
    json log = json::array();
    for (const auto& line : engine::Log::lines()) {
        log.push_back({{"level", engine::Log::levelName(line.level)}, {"text", line.text}});
    }
    return {{"frame", engine.time().frameCount},
            {"time", engine.time().time},
            {"scene", current ? current->name() : ""},
            {"loads", engine.scenes().loadCount()},
            {"objects", objects},
            {"log", log},
            {"logDropped", engine::Log::dropped()}};
}

// The state is gathered before writing, so an error logged here is not in this dump.
bool writeDump(engine::Engine& engine, const std::string& path) {
    using nlohmann::json;
    // Log lines may hold any bytes (a path given on the command line): invalid UTF-8 is
    // written as U+FFFD rather than stopping the dump.
    const std::string text =
        dumpState(engine).dump(1, ' ', false, json::error_handler_t::replace) + '\n';
    std::string why;
    if (!engine::files::writeWhole(path, text, &why)) {
        engine::Log::error("cannot write the dump " + path + ": " + why);
        return false;
    }
    return true;
}

}  // namespace app
