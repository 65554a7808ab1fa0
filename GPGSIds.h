#pragma once
// The games service's identifiers of this game's leaderboard and achievements, as the service
// issued them. They are configuration: change them here and nowhere else.

class GPGSIds {
public:
    static const char* const leaderboard_leaderboard;
    static const char* const achievement_score_150;
    static const char* const achievement_score_50;
    static const char* const achievement_score_100;
};
