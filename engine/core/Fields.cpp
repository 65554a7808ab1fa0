/*
 * Turns named values into members of one JSON object. Plain values go in as they are, vectors and
 * colours as arrays of numbers, and pointers as a path or a name through ref() and pic(). Adding
 * the same name twice keeps the later value. No pointer is stored, so the collected data does not
 * depend on the objects living on.
 */
#include "engine/core/Fields.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
nlohmann::json vec(Vec2 v) {
    return nlohmann::json::array({v.x, v.y});
}
nlohmann::json vec(Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}
nlohmann::json col(Color c) {
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}
// Null becomes JSON null, so an unset reference still appears in the dump.
nlohmann::json ref(const GameObject* o) {
    return o ? nlohmann::json(o->path()) : nlohmann::json();
}
nlohmann::json pic(const Sprite* s) {
    return s ? nlohmann::json(s->name()) : nlohmann::json();
}
}  // namespace

// Starts as an empty object, because a default JSON value is null and a component without fields
// would show as that.
Fields::Fields() : json_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Fields::~Fields() = default;
nlohmann::json& Fields::json() {
    return *json_;
}

void Fields::add(std::string_view n, bool v) {
    (*json_)[std::string(n)] = v;
}
void Fields::add(std::string_view n, int v) {
    (*json_)[std::string(n)] = v;
}
void Fields::add(std::string_view n, long v) {
    (*json_)[std::string(n)] = v;
}
// The value is widened to double, so 0.1f is stored as about 0.10000000149.
void Fields::add(std::string_view n, float v) {
    (*json_)[std::string(n)] = v;
}
void Fields::add(std::string_view n, double v) {
    (*json_)[std::string(n)] = v;
}
// A null string is shown as "", unlike a null object or sprite, which gives JSON null.
void Fields::add(std::string_view n, const char* v) {
    (*json_)[std::string(n)] = v ? v : "";
}
void Fields::add(std::string_view n, const std::string& v) {
    (*json_)[std::string(n)] = v;
}
void Fields::add(std::string_view n, Vec2 v) {
    (*json_)[std::string(n)] = vec(v);
}
void Fields::add(std::string_view n, Vec3 v) {
    (*json_)[std::string(n)] = vec(v);
}
void Fields::add(std::string_view n, Color v) {
    (*json_)[std::string(n)] = col(v);
}
void Fields::add(std::string_view n, const GameObject* v) {
    (*json_)[std::string(n)] = ref(v);
}
// The null test has to come before gameObject(). Two components of one object give the same path.
void Fields::add(std::string_view n, const Component* v) {
    (*json_)[std::string(n)] = ref(v ? &v->gameObject() : nullptr);
}
void Fields::add(std::string_view n, const Sprite* v) {
    (*json_)[std::string(n)] = pic(v);
}

// Elements of vector<bool> are packed bits reached through proxies; copying each into a bool gives
// the JSON library a plain value.
void Fields::add(std::string_view n, const std::vector<bool>& v) {
    auto a = nlohmann::json::array();
    for (bool b : v) a.push_back(b);
    (*json_)[std::string(n)] = a;
}
void Fields::add(std::string_view n, const std::vector<int>& v) {
    (*json_)[std::string(n)] = v;
}
void Fields::add(std::string_view n, const std::vector<float>& v) {
    (*json_)[std::string(n)] = v;
}
void Fields::add(std::string_view n, const std::vector<std::string>& v) {
    (*json_)[std::string(n)] = v;
}
void Fields::add(std::string_view n, const std::vector<Color>& v) {
    auto a = nlohmann::json::array();
    for (auto c : v) a.push_back(col(c));
    (*json_)[std::string(n)] = a;
}
void Fields::add(std::string_view n, const std::vector<Vec3>& v) {
    auto a = nlohmann::json::array();
    for (auto x : v) a.push_back(vec(x));
    (*json_)[std::string(n)] = a;
}
// Null entries are kept as JSON null, so positions in the dumped list match those in the vector.
void Fields::add(std::string_view n, const std::vector<const GameObject*>& v) {
    auto a = nlohmann::json::array();
    for (auto* o : v) a.push_back(ref(o));
    (*json_)[std::string(n)] = a;
}
void Fields::add(std::string_view n, const std::vector<const Sprite*>& v) {
    auto a = nlohmann::json::array();
    for (auto* s : v) a.push_back(pic(s));
    (*json_)[std::string(n)] = a;
}
void Fields::add(std::string_view n, const std::vector<const Component*>& v) {
    auto a = nlohmann::json::array();
    for (auto* c : v) a.push_back(ref(c ? &c->gameObject() : nullptr));
    (*json_)[std::string(n)] = a;
}
void Fields::add(std::string_view n, const std::vector<Vec2>& v) {
    auto a = nlohmann::json::array();
    for (auto x : v) a.push_back(vec(x));
    (*json_)[std::string(n)] = a;
}

}  // namespace engine
