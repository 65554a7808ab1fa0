#pragma once
// The floors of the endless building. At scene start every floor is planned: a lane plan that
// says which lane (or pair of lanes) each floor keeps free for the alien, and a table of floor
// rows. A fixed set of level objects, 18 units apart, scrolls down; each one that leaves the
// bottom scores a point and is rebuilt on top as the next floor. Building a floor opens its
// passage, opens a sideways path on the floors below when the passage moves, rolls fire in the
// other lanes, and thins the floor again until the alien can reach a free lane from below.
//
// Lanes are 0 (leftmost) to 3. A floor row holds per lane 1 = fire, 0 = kept free, 5 =
// untouched. Lane plan values: 0..3 one lane, 10 = lanes 0 and 1, 11 = lanes 1 and 2, 12 = lanes
// 2 and 3; a pair is resolved to one of its lanes when its floor is built.

#include <array>
#include <deque>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class LevelsScript : public engine::Behaviour {
public:
    using Row = std::array<int, 4>;
    static constexpr float kFloorSpacing = 18.f;
    static constexpr int kFullSpeed = 33;         // units per second, reached one unit per frame
    static constexpr int kEtagesParPlan = 10000;  // floors planned in one go

    const char* typeName() const override { return "LevelsScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    // Level objects for a game height: as many floors as the screen holds, plus five.
    static int CombienLevels(float gameHeight);
    // The rule that keeps a free lane within reach: for every kept-free lane of the floor below,
    // the run of open (not burning) lanes around it must hold an open lane of the new floor,
    // unless that run spans all four lanes.
    static bool IsReachable(const Row& below, const Row& row);
    // Whether every free lane of `row` lies too far from every open lane of the floor two below
    // for the alien to slide over while the floor between goes by.
    static bool OutOfReach(const Row& twoBelow, const Row& row);

    // Plans every floor: maxEtage rows and their lane plan.
    void ChargeAlienTab();
    // Builds floor etage into level object quel; with repeat it is a re-roll of that floor.
    void Change(int quel, bool repeat);
    void GestionScore();
    // The lowest object has left the screen: it scores, becomes the next floor and moves on top.
    void MonteNiveau(int quel);

    // The generator's state, in the open as an editor's inspector shows it.
    int combienLevels = 0;
    std::vector<engine::GameObject*> gameObjectsLevels;
    float levelPosY = 0.f;
    float speed = 0.f;
    int hasard = 0;
    int etage = 0;
    int etageDebutFeu = 6;
    int maxEtage = kEtagesParPlan;  // rows planned; grows by kEtagesParPlan before it runs out
    int repet = 2;
    std::array<int, 6> difficulte{30, 40, 50, 70, 100, 120};
    // Rows are only ever appended, so a reference to one (oldLevel) stays valid.
    std::deque<Row> levelsTab;
    std::deque<int> alienPositions;
    int positionPlusGauche = 0;
    int positionPlusDroite = 0;
    int combienDeRepeteMini = 0;
    // The previous floor's row: the very row, so that later changes to it are seen here.
    Row* oldLevel = &firstOldLevel;
    engine::Vec2 vecHavreDePaix{140.f, 150.f};

private:
    // Appends `count` rows and plan steps, drawn by the same rules as the steps before them.
    void AjouteEtages(int count);
    int NouveauPassage(int step, int last);
    // One pass of building floor f (passage, sideways path, fire); true when it is reachable.
    bool ConstruitEtage(int quel, int f, bool repeat);
    void FinitEtage(int quel, int f);
    // High in the climb the floor two below stays as built, unless the new floor is out of reach
    // from it: then it is opened between the two passages too.
    void OuvreDeuxEtagesPlusBas(int quel, int f);
    void Montre(int quel, const Row& row);
    float gameHeight() const;
    float cameraY();

    Row firstOldLevel{1, 1, 1, 1};
    int planSteps_ = 0;  // plan steps drawn so far
};
