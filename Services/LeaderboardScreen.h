#pragma once
// The desktop games service's leaderboard screen, drawn over the game: the board's best scores
// of this device with their dates, the player's own row marked. It takes all input while it is
// up and closes on a tap anywhere or the back key.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Scene;
class UIImage;
class UIText;
}  // namespace engine

struct LeaderboardView {
    struct Row {
        long long rank = 0;
        long long score = 0;
        std::string date;  // as shown, "30 Dec 2026"
        bool own = false;
    };
    std::string title;  // the board's name
    std::vector<Row> rows;
    // Shown instead of rows when there are none: a headline and a line under it.
    std::string message;
    std::string detail;
};

class LeaderboardScreen : public engine::Behaviour {
public:
    static constexpr int kRows = 10;

    // Builds the hidden screen as a root object of the scene (the kept one, so it outlives
    // scene loads).
    static LeaderboardScreen& build(engine::Scene& scene);

    const char* typeName() const override { return "LeaderboardScreen"; }
    void describe(engine::Fields& f) const override;
    void onUpdate() override;

    void show(const LeaderboardView& view);
    void close();
    bool shown() const;

private:
    void layout();

    engine::GameObject* backdrop = nullptr;
    engine::GameObject* panel = nullptr;
    engine::UIText* title = nullptr;
    engine::UIText* subtitle = nullptr;
    engine::UIText* message = nullptr;
    engine::UIText* detail = nullptr;
    engine::GameObject* hint = nullptr;
    struct RowParts {
        engine::GameObject* root = nullptr;
        engine::UIImage* band = nullptr;
        engine::UIImage* medal = nullptr;
        engine::UIText* rank = nullptr;
        engine::UIText* score = nullptr;
        engine::UIText* date = nullptr;
        engine::GameObject* you = nullptr;
    };
    std::vector<RowParts> rows;

    float panelY = 0.f;
    float panelVelocity = 0.f;
    float fade = 0.f;
    bool pressedWhileShown = false;
    float screenHeight = 126.f;
};
