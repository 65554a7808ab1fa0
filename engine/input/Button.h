#pragma once
// A clickable area on a shown object: a press and a release on the same button, with nothing
// above it, calls its handler. Each binding carries a name ("PrivacyScript.AcceptPrivacyPolicy")
// by which tests and tools find it.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Button : public Component {
public:
    const char* typeName() const override { return "Button"; }
    void describe(Fields& f) const override;

    void bind(std::string name, std::function<void()> handler) {
        binding = std::move(name);
        onClick = std::move(handler);
    }

    std::string binding;
    std::function<void()> onClick;
    Vec2 size{10.f, 10.f};  // hit area in world units, centred on the object, scaled with it
    bool interactable = true;

    bool shown() const;
    bool contains(Vec3 world) const;
    Vec3 centre() const;  // world, as drawn
};

}  // namespace engine
