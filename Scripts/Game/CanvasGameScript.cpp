/*
 * Shows the score as up to four digit objects and handles the pause screen. ChangeScore writes a
 * number into the row and lifts the digits whose picture changed, and onUpdate lowers them again a
 * share at a time. The back key only asks GameControler to start or end the pause, while
 * ChangePause only switches what is visible. onStart has to run first, because it finds by child
 * index the objects the other methods use.
 */
#include "Scripts/Game/CanvasGameScript.h"

#include <algorithm>

#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/ScreenFrame.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIImage.h"

namespace {
constexpr float kDigitSpacing = 9.f;
constexpr float kJumpHeight = 5.f;
}  // namespace

// The row stays centred for odd and even counts: with a spacing of 9, three digits sit at -9, 0
// and 9, and two at -4.5 and 4.5.
float digitOffset(int count, int k, float spacing) {
    return (static_cast<float>(k) - static_cast<float>(count - 1) * 0.5f) * spacing;
}

void CanvasGameScript::onStart() {
    // The child order is a contract with the scene: 0 is the backdrop, 1 the pause button, 2 the
    // digit row and 4 the hand. Reordering them there makes these lookups find the wrong objects.
    scoreChiffres = gameObject().child(2);
    for (size_t j = 0; j < chiffres.size(); ++j) {
        chiffres[j] = scoreChiffres ? scoreChiffres->child(static_cast<int>(j)) : nullptr;
        imageChiffres[j] = chiffres[j] ? chiffres[j]->getComponent<engine::UIImage>() : nullptr;
    }
    // The row reads 0 before the first point.
    if (imageChiffres[0] && !spritesChiffres.empty()) imageChiffres[0]->sprite = spritesChiffres[0];

    const Variables* v = Variables::instance;
    const float w = v ? v->GetGameWidth() : 63.f;
    const float h = v ? v->GetGameHeight() : 126.f;
    if (engine::GameObject* back = gameObject().child(0)) {
        imagePauseBackground = back->getComponent<engine::UIImage>();
        back->transform().setLocalScale({w + 10.f, h + 10.f, 0.f});
        back->transform().setPosition({0.f, cameraHeightFor(*back), 0.f});
    }
    pauseButton = gameObject().child(1);
    pauseHand = gameObject().child(4);
}

float CanvasGameScript::rowY() const {
    return scoreChiffres ? scoreChiffres->transform().position().y : 0.f;
}

void CanvasGameScript::onUpdate() {
    // A digit that jumped covers 37.5 % of its remaining height each frame.
    const float line = rowY();
    for (engine::GameObject* digit : chiffres) {
        if (!digit) continue;
        const engine::Vec3 p = digit->transform().position();
        // Digits below the line are left alone. A fresh jump of 5 units shrinks to 3.125 after one
        // frame and to about 1.95 after two.
        if (p.y < line) continue;
        vecMov = {p.x, engine::math::easedStep(p.y, line, speed)};
        digit->transform().setPosition({vecMov.x, vecMov.y, 0.f});
    }
    backKey();
}

void CanvasGameScript::backKey() {
    if (!engine().input().backPressed()) return;
    GameControler* gc = GameControler::instance;
    // Before the run starts and after it ends, the back key does nothing here.
    if (!gc || !gc->IsGameStarted() || gc->IsGameOver()) return;
    if (gc->IsGamePaused()) {
        gc->EndPause();
    } else {
        gc->StartPause();
    }
}

void CanvasGameScript::Active() {
    if (scoreChiffres) scoreChiffres->setActive(true);
}

void CanvasGameScript::ChangeScore(int score) {
    if (chiffres[0]) chiffres[0]->setActive(true);
    const int shown = std::min(score, kMaxShownNumber);
    chiffre = std::to_string(shown);
    const int count = static_cast<int>(chiffre.size());
    const float line = rowY();
    for (int k = 0; k < static_cast<int>(chiffres.size()); ++k) {
        engine::GameObject* digit = chiffres[static_cast<size_t>(k)];
        if (!digit) continue;
        digit->setActive(k < count);
        // A digit still dropping from an earlier jump is put back on the line.
        if (k < count) {
            digit->transform().setPosition({digitOffset(count, k, kDigitSpacing), line, 0.f});
        }
    }
    // This has to follow the placement loop, which sets every shown digit on the line and would
    // otherwise cancel the jumps started here.
    for (int k = 0; k < count; ++k) ChangePosChiffre(chiffre[static_cast<size_t>(k)] - '0', k);
}

void CanvasGameScript::ChangePosChiffre(int chiffreValue, int quel) {
    if (quel < 0 || quel >= static_cast<int>(chiffres.size())) return;
    if (chiffreValue < 0 || chiffreValue >= static_cast<int>(spritesChiffres.size())) return;
    engine::UIImage* image = imageChiffres[static_cast<size_t>(quel)];
    engine::GameObject* digit = chiffres[static_cast<size_t>(quel)];
    const engine::Sprite* wanted = spritesChiffres[static_cast<size_t>(chiffreValue)];
    // An unchanged picture returns before the lift, so going from 129 to 130 makes only the last
    // two digits jump.
    if (!image || !digit || image->sprite == wanted) return;
    image->sprite = wanted;
    const engine::Vec3 p = digit->transform().position();
    // The lift is measured from the row, not from the digit's present height, so quick successive
    // changes can't stack jumps.
    digit->transform().setPosition({p.x, rowY() + kJumpHeight, 0.f});
}

void CanvasGameScript::GameOver() {
    if (pauseButton) pauseButton->setActive(false);
}

void CanvasGameScript::ChangePause(bool pause) {
    if (imagePauseBackground) imagePauseBackground->gameObject().setActive(pause);
    if (pauseButton) pauseButton->setActive(pause);
    if (pauseHand) pauseHand->setActive(pause);
}

void CanvasGameScript::describe(engine::Fields& f) const {
    f.add("scoreChiffres", scoreChiffres);
    f.add("spritesChiffres", spritesChiffres);
    std::vector<const engine::GameObject*> digits(chiffres.begin(), chiffres.end());
    f.add("chiffres", digits);
    std::vector<const engine::GameObject*> images;
    // A missing image stays in the list as null, so that entry k still belongs to digit k.
    for (const engine::UIImage* i : imageChiffres) images.push_back(i ? &i->gameObject() : nullptr);
    f.add("imageChiffres", images);
    f.add("chiffre", chiffre);
    f.add("vecMov", vecMov);
    f.add("speed", speed);
    f.add("imagePauseBackground", imagePauseBackground);
    f.add("pauseButton", pauseButton);
    f.add("pauseHand", pauseHand);
}
