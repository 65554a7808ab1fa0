#pragma once
// A template for objects created during play: a builder that fills a fresh object, plus the
// name and tag the copies get. C++ objects are not copied like editor objects, so a copy is
// built anew each time.

#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Prefab {
    std::string name;
    std::string tag = "Untagged";
    std::function<void(GameObject&)> build;
};

}  // namespace engine
