#pragma once
// A screen's buttons as the keys and a controller reach them: rows in the screen's layout order,
// the top row first and each from left to right. While its object is shown and it is the topmost
// such group (see FocusNavigator), the arrows, Tab and the d-pad move its focus and the
// confirming key presses the focused button through the same path as a tap. Its ring, a picture
// the screen gives, frames the focused button.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class GameObject;
class UIImage;

struct FocusItem {
    Button* button = nullptr;
    // What the ring frames instead of the button (the caption of a screen-wide button), with
    // its size in world units (zero: a text's own size, as it now reads).
    GameObject* mark = nullptr;
    Vec2 markSize{};
};

class FocusGroup : public Component {
public:
    enum class Move { Up, Down, Left, Right, Next, Previous };

    const char* typeName() const override { return "FocusGroup"; }
    void describe(Fields& f) const override;
    // The engine's focus knows of the group from its attaching to its removal.
    void onAdded() override;
    void onRemoved() override;

    std::vector<std::vector<FocusItem>> rows;
    // The focus may rest on none of the buttons, and the keys then reach the game (the start
    // screen, where the arrows and Enter play). Up, Down, Tab or Shift+Tab bring it onto the
    // buttons; Down past the last row and Tab past the last button take it off again.
    bool optional = false;
    // Where the focus starts as the group comes up; without it, or when that is not shown, the
    // first shown button (or none, for an optional group).
    std::function<Button*()> initial;
    // Left (-1) or Right (1) past the end of a row: the button to focus then, or null to stay.
    std::function<Button*(int direction)> pastRowEnd;
    // The ring, among the group's own objects; drawn sliced so that its rim keeps its width.
    UIImage* ring = nullptr;
    float ringMargin = 1.2f;

    Button* focused() const;
    // Focuses b if it is one of the group's shown buttons; returns whether it did.
    bool focus(const Button* b);
    void clear() { row_ = col_ = -1; }
    // The group comes up: the focus goes where it starts.
    void start();
    // A focused button that is no longer shown hands the focus to the nearest shown one of its
    // row, else to where the group starts.
    void keepValid();
    // Returns whether the move meant something here (a focus to move, or one to bring on).
    bool move(Move m);
    // Shows the ring over the focused button, or hides it.
    void placeRing(bool shown);

private:
    bool shownAt(int r, int c) const;
    bool moveInRow(int direction);
    bool moveAcross(int direction);
    bool step(int direction);
    void firstShown();
    float xOf(int r, int c) const;

    int row_ = -1, col_ = -1;
};

}  // namespace engine
