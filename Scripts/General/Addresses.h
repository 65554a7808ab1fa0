#pragma once
// The web addresses the game opens, kept in one place.

namespace Addresses {

// The maker's privacy policy.
inline constexpr const char* kPrivacyPolicy = "https://www.vostel.games/privacypolicy/";
// The game's page in the app store, where players rate it.
inline constexpr const char* kStoreDetails =
    "https://store.vostel.games/store/apps/details?id=com.vostel.glowcrater";

}  // namespace Addresses
