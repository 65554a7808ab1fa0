/*
 * Moves a focus over rows of buttons and frames the focused one with a ring. The focus is a row
 * and column pair, -1 in both when it rests on nothing, and it is checked against what is shown
 * each time it is read. move() sends arrows to moveAcross or moveInRow and Tab steps to step(),
 * while start() and keepValid() pick a place when there is none or the old one has gone.
 * placeRing() then reads the result and changes only the ring.
 */
#include "engine/input/FocusGroup.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Button.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace engine {

void FocusGroup::onAdded() {
    engine().focus().add(*this);
}

void FocusGroup::onRemoved() {
    engine().focus().remove(*this);
}

void FocusGroup::describe(Fields& f) const {
    const Button* b = focused();
    f.add("focused", b ? b->binding : std::string());
    f.add("row", row_);
    f.add("column", col_);
    f.add("optional", optional);
    f.add("ring", ring ? &ring->gameObject() : nullptr);
}

// Accepts any indices, including the -1 of no focus and positions left over after rows shrank, so
// callers need no range check of their own.
bool FocusGroup::shownAt(int r, int c) const {
    if (r < 0 || r >= static_cast<int>(rows.size())) return false;
    const auto& row = rows[static_cast<size_t>(r)];
    if (c < 0 || c >= static_cast<int>(row.size())) return false;
    const Button* b = row[static_cast<size_t>(c)].button;
    return b && b->shown();
}

Button* FocusGroup::focused() const {
    return shownAt(row_, col_) ? rows[static_cast<size_t>(row_)][static_cast<size_t>(col_)].button
                               : nullptr;
}

bool FocusGroup::focus(const Button* b) {
    if (!b) return false;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c].button != b) continue;
            // A hidden button refuses the focus and leaves the old position untouched, which lets
            // callers fall back to another choice.
            if (!shownAt(static_cast<int>(r), static_cast<int>(c))) return false;
            row_ = static_cast<int>(r);
            col_ = static_cast<int>(c);
            return true;
        }
    }
    return false;
}

void FocusGroup::firstShown() {
    clear();
    for (size_t r = 0; r < rows.size() && row_ < 0; ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (shownAt(static_cast<int>(r), static_cast<int>(c))) {
                row_ = static_cast<int>(r);
                col_ = static_cast<int>(c);
                break;
            }
        }
    }
}

void FocusGroup::start() {
    clear();
    // The callback may return null: focus() then answers false and the choice falls through to the
    // first shown button.
    if (initial && focus(initial())) return;
    if (!optional) firstShown();
}

void FocusGroup::keepValid() {
    if (row_ < 0 || shownAt(row_, col_)) return;
    const int n = row_ < static_cast<int>(rows.size())
                      ? static_cast<int>(rows[static_cast<size_t>(row_)].size())
                      : 0;
    // Searches outwards from the lost column, left before right at equal distance. From column 2
    // with only 0 and 3 shown, d = 1 tries 1, then takes 3.
    for (int d = 1; d < n; ++d) {
        for (int c : {col_ - d, col_ + d}) {
            if (shownAt(row_, c)) {
                col_ = c;
                return;
            }
        }
    }
    start();
}

// Needs an existing position with a button or mark; the callers pass only shown ones. The mark
// counts first because it is what the player sees framed.
float FocusGroup::xOf(int r, int c) const {
    const FocusItem& item = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
    const GameObject& o = item.mark ? *item.mark : item.button->gameObject();
    return o.transform().position().x;
}

// Goes to the nearest row in that direction with a shown button and takes the one closest in x,
// the left column on a tie. From x = 5, buttons at 0, 4 and 12 have gaps 5, 1 and 7, so the second
// wins. Needs a current focus, which move() has checked.
bool FocusGroup::moveAcross(int direction) {
    const float x = xOf(row_, col_);
    for (int r = row_ + direction; r >= 0 && r < static_cast<int>(rows.size()); r += direction) {
        int best = -1;
        float bestGap = std::numeric_limits<float>::max();
        for (int c = 0; c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c) {
            if (!shownAt(r, c)) continue;
            const float gap = std::fabs(xOf(r, c) - x);
            if (gap < bestGap) {
                bestGap = gap;
                best = c;
            }
        }
        if (best >= 0) {
            row_ = r;
            col_ = best;
            return true;
        }
    }
    if (optional && direction > 0) clear();
    return true;
}

bool FocusGroup::moveInRow(int direction) {
    const int n = static_cast<int>(rows[static_cast<size_t>(row_)].size());
    for (int c = col_ + direction; c >= 0 && c < n; c += direction) {
        if (shownAt(row_, c)) {
            col_ = c;
            return true;
        }
    }
    // A null or hidden answer leaves the focus where it is, as focus() refuses both.
    if (pastRowEnd) focus(pastRowEnd(direction));
    return true;
}

// Flattens the shown buttons into one list in reading order, so that a step crosses row ends and
// skips hidden buttons.
bool FocusGroup::step(int direction) {
    std::vector<std::pair<int, int>> order;
    int at = -1;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c) {
            if (!shownAt(r, c)) continue;
            if (r == row_ && c == col_) at = static_cast<int>(order.size());
            order.emplace_back(r, c);
        }
    }
    if (order.empty()) return true;
    // With no focus, a backward step enters at the last button.
    int next = at < 0 ? (direction > 0 ? 0 : static_cast<int>(order.size()) - 1) : at + direction;
    if (next < 0 || next >= static_cast<int>(order.size())) {
        if (optional) {
            clear();
            return true;
        }
        // Wraps round; adding the size first keeps the remainder from going negative. With three
        // buttons, -1 becomes 2 and 3 becomes 0.
        next = (next + static_cast<int>(order.size())) % static_cast<int>(order.size());
    }
    row_ = order[static_cast<size_t>(next)].first;
    col_ = order[static_cast<size_t>(next)].second;
    return true;
}

bool FocusGroup::move(Move m) {
    if (!focused()) {
        // Off the buttons: only the keys that bring the focus on mean something here.
        if (m == Move::Left || m == Move::Right) return false;
        if (m == Move::Previous) return step(-1);
        // Calls firstShown() directly because start() would leave an optional group without a
        // focus.
        if (!(initial && focus(initial()))) firstShown();
        return row_ >= 0;
    }
    switch (m) {
        case Move::Up:
            return moveAcross(-1);
        case Move::Down:
            return moveAcross(1);
        case Move::Left:
            return moveInRow(-1);
        case Move::Right:
            return moveInRow(1);
        case Move::Next:
            return step(1);
        case Move::Previous:
            return step(-1);
    }
    return false;
}

void FocusGroup::placeRing(bool shown) {
    if (!ring) return;
    GameObject& o = ring->gameObject();
    const Button* b = shown ? focused() : nullptr;
    if (!b) {
        if (o.activeSelf()) o.setActive(false);
        return;
    }
    const FocusItem& item = rows[static_cast<size_t>(row_)][static_cast<size_t>(col_)];
    const GameObject& target = item.mark ? *item.mark : b->gameObject();
    // The button itself keeps the focus; only its frame goes until the caption is back.
    if (!target.activeInHierarchy()) {  // a caption the screen hides for now
        if (o.activeSelf()) o.setActive(false);
        return;
    }
    Vec2 size = item.markSize;
    if (item.mark && size.x <= 0.f) {
        // Words get some air inside the ring, which a button's own rim has.
        if (const auto* words = item.mark->getComponent<UIText>()) {
            size = words->textSize() + Vec2{3.f, 1.5f};
        }
    }
    // A button's size is in its own units, so it is scaled to world units here; a mark's size is
    // used as given.
    if (!item.mark) {
        const Vec3 s = b->transform().lossyScale();
        size = {b->size.x * std::fabs(s.x), b->size.y * std::fabs(s.y)};
    }
    const Vec3 p = target.transform().position();
    // Only x and y follow the target; the ring keeps its own depth.
    o.transform().setPosition({p.x, p.y, o.transform().position().z});
    // The margin applies on both sides: a 10 by 4 target with margin 1.2 gets a ring of 12.4 by
    // 6.4.
    ring->size = Vec2{size.x + 2.f * ringMargin, size.y + 2.f * ringMargin};
    if (!o.activeSelf()) o.setActive(true);
}

}  // namespace engine
