/*
 * Offers one add() for values, pointers and fixed arrays. The plain overloads each take one exact
 * type; the templates only convert their argument to such a type and call add() again. The JSON
 * library's full header stays out of here, since json_ is a pointer to a type that is only
 * forward-declared.
 */
#pragma once
// Collects a behaviour's fields for the state dump: values as JSON, references as the path of
// the object they point to, pictures by name, colours and vectors as lists.

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;
class Sprite;

class Fields {
public:
    Fields();
    // Defined in the source file, because unique_ptr needs the complete JSON type to delete it.
    ~Fields();

    void add(std::string_view name, bool v);
    void add(std::string_view name, int v);
    void add(std::string_view name, long v);
    void add(std::string_view name, float v);
    void add(std::string_view name, double v);
    void add(std::string_view name, const char* v);
    void add(std::string_view name, const std::string& v);
    void add(std::string_view name, Vec2 v);
    void add(std::string_view name, Vec3 v);
    void add(std::string_view name, Color v);
    void add(std::string_view name, const GameObject* v);
    void add(std::string_view name, const Component* v);
    void add(std::string_view name, const Sprite* v);
    void add(std::string_view name, const std::vector<bool>& v);
    void add(std::string_view name, const std::vector<int>& v);
    void add(std::string_view name, const std::vector<float>& v);
    void add(std::string_view name, const std::vector<std::string>& v);
    void add(std::string_view name, const std::vector<Color>& v);
    void add(std::string_view name, const std::vector<Vec3>& v);
    void add(std::string_view name, const std::vector<const GameObject*>& v);
    void add(std::string_view name, const std::vector<const Sprite*>& v);
    void add(std::string_view name, const std::vector<const Component*>& v);
    void add(std::string_view name, const std::vector<Vec2>& v);
    template <class T>
    void add(std::string_view name, T* v) {
        // The test needs T's full definition at the call, so the caller must include the class's
        // own header.
        if constexpr (std::is_base_of_v<Component, T>) {
            add(name, static_cast<const Component*>(v));
        } else {
            // For a GameObject* the added const makes the plain overload an equal match, and it
            // then wins over this template, so the call does not come back here.
            add(name, static_cast<const T*>(v));
        }
    }
    template <class T, size_t N>
    void add(std::string_view name, const T (&arr)[N]) {
        add(name, std::vector<T>(arr, arr + N));
    }
    // Fixed arrays: of values, of objects, or of components (shown by their objects' paths).
    template <class T, size_t N>
    void add(std::string_view name, const std::array<T, N>& arr) {
        if constexpr (std::is_pointer_v<T>) {
            using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
            if constexpr (std::is_base_of_v<Component, Pointee>) {
                // A vector of derived pointers does not convert to a vector of base pointers,
                // though each pointer does, so a new one is built element by element.
                add(name, std::vector<const Component*>(arr.begin(), arr.end()));
            } else {
                add(name, std::vector<const Pointee*>(arr.begin(), arr.end()));
            }
        } else {
            add(name, std::vector<T>(arr.begin(), arr.end()));
        }
    }

    // The reference points into this object and is valid only while it lives.
    nlohmann::json& json();

private:
    std::unique_ptr<nlohmann::json> json_;
};

}  // namespace engine
