/*
 * Defines the constant strings once, so that files including the header share the same
 * identifiers.
 */
#include "GPGSIds.h"

const char* const GPGSIds::leaderboard_leaderboard = "Kq7Rz2VbW1LmN8xTAA";
const char* const GPGSIds::achievement_score_150 = "Kq7Rz2VbW1LmN8xTAD";
const char* const GPGSIds::achievement_score_50 = "Kq7Rz2VbW1LmN8xTAB";
const char* const GPGSIds::achievement_score_100 = "Kq7Rz2VbW1LmN8xTAC";
