#include "Scripts/Menu/MenuKeysScript.h"

#include "Scripts/Menu/CarrouselScript.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/input/Button.h"
#include "engine/input/FocusGroup.h"

namespace {
constexpr int kColumns = 3;
constexpr int kCardRows = 4;
constexpr int kPerPage = kColumns * kCardRows;
}  // namespace

int MenuKeysScript::page() const {
    return carrousel ? carrousel->GetQuellePageActive() : 0;
}

void MenuKeysScript::onStart() {
    if (!focus) return;
    focus->initial = [this]() -> engine::Button* {
        const int q = Variables::instance ? Variables::instance->GetQuelAlien() : 0;
        return q >= 0 && q < static_cast<int>(cards.size()) ? cards[static_cast<size_t>(q)]
                                                            : nullptr;
    };
    // Past the first column Left turns back a page onto its last column, and Right forwards.
    focus->pastRowEnd = [this](int direction) {
        return turn(direction, direction > 0 ? 0 : kColumns - 1);
    };
    layRows();
}

void MenuKeysScript::onUpdate() {
    const engine::Input& in = engine().input();
    for (int i = in.keyPresses(engine::Key::PagePrevious); i > 0; --i) turn(-1);
    for (int i = in.keyPresses(engine::Key::PageNext); i > 0; --i) turn(1);
    layRows();
}

void MenuKeysScript::layRows() {
    if (!focus) return;
    std::vector<std::vector<engine::FocusItem>> rows;
    rows.push_back({{quit}});
    const int first = page() * kPerPage;
    for (int r = 0; r < kCardRows; ++r) {
        std::vector<engine::FocusItem> row;
        for (int c = 0; c < kColumns; ++c) {
            const int q = first + r * kColumns + c;
            if (q < static_cast<int>(cards.size())) row.push_back({cards[static_cast<size_t>(q)]});
        }
        rows.push_back(std::move(row));
    }
    // The unlock button is there only while it has come in over a page with a locked alien.
    if (cartes && cartes->IsUnlockVisible()) rows.push_back({{unlock}});
    focus->rows = std::move(rows);
}

engine::Button* MenuKeysScript::turn(int by, int column) {
    if (!focus || !carrousel) return nullptr;
    engine::Button* was = focus->focused();
    const int from = page();
    if (!carrousel->TurnPage(by)) return nullptr;
    layRows();
    for (int slot = 0; slot < kPerPage; ++slot) {
        const int q = from * kPerPage + slot;
        if (q >= static_cast<int>(cards.size()) || cards[static_cast<size_t>(q)] != was) continue;
        const int c = column >= 0 ? column : slot % kColumns;
        const int at = page() * kPerPage + (slot / kColumns) * kColumns + c;
        focus->focus(cards[static_cast<size_t>(at)]);
        return focus->focused();
    }
    // The quit and the unlock button keep the focus; when the unlock button leaves with a page
    // that has nothing to unlock, the focus goes to the card nearest it.
    if (!focus->focus(was)) {
        focus->focus(cards[static_cast<size_t>(page() * kPerPage + kPerPage - kColumns + 1)]);
    }
    return focus->focused();
}

void MenuKeysScript::describe(engine::Fields& f) const {
    f.add("focus", focus);
    f.add("carrousel", carrousel);
    f.add("cartes", cartes);
}
