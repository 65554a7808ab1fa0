#pragma once
// A running hash of what a frame shows: two frames of equal hashes draw the same pixels, so the
// window need not draw the second. A drawable that cannot describe its look marks the hash as
// always new, and every frame that shows it is drawn.

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"

namespace engine {

class LookHash {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
    }
    template <typename T>
    void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        add(&v, sizeof v);
    }
    void add(const std::string& s) {
        add(s.size());
        add(s.data(), s.size());
    }
    void add(Vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(Color c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
    void markAlwaysNew() { alwaysNew_ = true; }
    bool alwaysNew() const { return alwaysNew_; }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 1469598103934665603ull;
    bool alwaysNew_ = false;
};

}  // namespace engine
