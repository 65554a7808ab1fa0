#pragma once
// The rewarded-ad units the game loads, kept in one place. The production unit is the game's
// configuration; the test unit is the ad network's published one for rewarded ads, which
// development builds use so that nobody earns or pays for their own test views.

#include <string_view>

namespace AdUnits {

inline constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kRewarded = "ca-app-pub-7310945268301147/4082613597";

// "ca-app-pub-", a sixteen-digit publisher number, a slash, a ten-digit unit number.
constexpr bool isUnitId(std::string_view id) {
    constexpr std::string_view prefix = "ca-app-pub-";
    if (id.size() != prefix.size() + 16 + 1 + 10 || id.substr(0, prefix.size()) != prefix) {
        return false;
    }
    for (size_t i = prefix.size(); i < id.size(); ++i) {
        const bool slash = i == prefix.size() + 16;
        if (slash ? id[i] != '/' : (id[i] < '0' || id[i] > '9')) return false;
    }
    return true;
}
static_assert(isUnitId(kTestRewarded) && isUnitId(kRewarded));

}  // namespace AdUnits
