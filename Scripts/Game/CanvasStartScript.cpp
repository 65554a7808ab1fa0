/*
 * Animates the start screen. onStart finds the parts by child index, lays out the best score and
 * picks an alien to preview; onUpdate then advances the bobbing button, the swipe hint, the
 * options frames and the blink, none of which waits for another. The score digits are children of
 * the button and are laid out again only when the number changes. The preview must be picked
 * before a blink, because the eyelid pictures are looked up by the picked alien's index.
 */
#include "Scripts/Game/CanvasStartScript.h"

#include <algorithm>

#include "Scripts/Game/CanvasGameScript.h"
#include "Scripts/General/AliensSprites.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/UIImage.h"

namespace {
// The small digits sit 0.5 left of and 0.25 above the plate's centre, 2.25 apart.
constexpr float kDigitSpacing = 2.25f;
constexpr engine::Vec2 kDigitsCentre{-0.5f, 0.25f};
// The button floats within a unit of its start height, turning 0.75 before each target.
constexpr float kBobAmplitude = 1.f;
constexpr float kBobTurn = 0.75f;
constexpr float kBobDepth = 90.f;
constexpr float kOptionsFrameTime = 0.1f;
constexpr int kOptionsFrames = 4;
// A blink every 3 s; each of its steps lasts at least 0.02 s.
constexpr float kBlinkEvery = 3.f;
constexpr float kBlinkStep = 0.02f;
constexpr const char* kBlinkPhases[] = {"-B", "-C", "-B", "-A"};

engine::UIImage* imageOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::UIImage>() : nullptr;
}
}  // namespace

void CanvasStartScript::onStart() {
    engine::GameObject& root = gameObject();
    buttonBestScore = root.child(1);
    if (buttonBestScore) {
        const engine::Vec3 p = buttonBestScore->transform().position();
        vecPosBestScore = {p.x, p.y, kBobDepth};
        bestScorePosY = p.y;
        // The first target is above the start height, so the button begins by rising.
        objectifPosBestScore = p.y + kBobAmplitude;
    }
    for (size_t j = 0; j < chiffres.size(); ++j) {
        chiffres[j] = buttonBestScore ? buttonBestScore->child(static_cast<int>(j)) : nullptr;
        imageChiffres[j] = imageOf(chiffres[j]);
        if (imageChiffres[j] && !spritesChiffres.empty()) {
            imageChiffres[j]->sprite = spritesChiffres[0];
        }
    }
    // Remembered so that onUpdate can lay the digits out again only when the stored score differs.
    bestScore = Variables::instance ? Variables::instance->GetBestScore() : 0;
    layOutBestScore();

    hint.setUp(root.child(5), root.child(4));
    imageOptions = imageOf(root.child(2));
    engine::GameObject* characters = root.child(3);
    if (characters) {
        imageAlien = imageOf(characters->child(0));
        imageEyes = imageOf(characters->child(1));
        imagePaupieres = imageOf(characters->child(2));
    }
    pickPreviewedAlien();
}

void CanvasStartScript::pickPreviewedAlien() {
    // Never alien 0 nor the one the player plays with; a locked one is a fine teaser.
    const int chosen = Variables::instance ? Variables::instance->GetQuelAlien() : 0;
    // If the chosen alien is 0, the first draw is accepted, since the range starts at 1. Otherwise
    // the loop draws until it gets a different index, so the range must offer at least two or it
    // would not end.
    do {
        quelAlienButton = engine::Random::Range(1, Variables::combienAliens);
    } while (quelAlienButton == chosen);
    if (Variables::instance) alienColor = Variables::instance->GetAlienColor(quelAlienButton);
    // The body and the eyelids take the variant's tint; the eyes keep their own colours.
    if (imageAlien) imageAlien->color = alienColor;
    if (imagePaupieres) imagePaupieres->color = alienColor;
    const AliensSprites* catalogue = AliensSprites::instance;
    if (!catalogue) return;
    if (imageAlien) imageAlien->sprite = catalogue->GetSpriteBody(quelAlienButton);
    if (imageEyes) imageEyes->sprite = catalogue->GetSpriteEyes(quelAlienButton, "-Centre");
    // The lids start on the same picture that a blink ends with.
    showEyelids("-A");
}

void CanvasStartScript::showEyelids(const char* phase) {
    if (imagePaupieres && AliensSprites::instance) {
        imagePaupieres->sprite =
            AliensSprites::instance->GetSpritePaupieres(quelAlienButton, phase);
    }
}

void CanvasStartScript::layOutBestScore() {
    if (!buttonBestScore) return;
    // The lower limit keeps a minus sign out of the text, so each character is a digit; the upper
    // one keeps it to four characters. -1 shows as 0 and 12000 as 9999.
    const int shown = std::clamp(Variables::instance ? Variables::instance->GetBestScore() : 0, 0,
                                 kMaxShownNumber);
    chiffre = std::to_string(shown);
    const int count = static_cast<int>(chiffre.size());
    // The button's present position is used, not its start height, so a score that arrives in
    // mid-bob still lands on the plate.
    const engine::Vec3 b = buttonBestScore->transform().position();
    for (int k = 0; k < static_cast<int>(chiffres.size()); ++k) {
        engine::GameObject* digit = chiffres[static_cast<size_t>(k)];
        if (!digit) continue;
        digit->setActive(k < count);
        if (k >= count) continue;
        // With the button at x 0, the score 250 puts its digits at -2.75, -0.5 and 1.75.
        digit->transform().setPosition(
            {b.x + kDigitsCentre.x + digitOffset(count, k, kDigitSpacing), b.y + kDigitsCentre.y,
             0.f});
        const int value = chiffre[static_cast<size_t>(k)] - '0';
        engine::UIImage* image = imageChiffres[static_cast<size_t>(k)];
        if (image && value < static_cast<int>(spritesChiffres.size())) {
            image->sprite = spritesChiffres[static_cast<size_t>(value)];
        }
    }
}

void CanvasStartScript::onUpdate() {
    const float dt = engine().time().deltaTime;
    // A higher score from the leaderboard can arrive while the screen is up.
    if (Variables::instance && Variables::instance->GetBestScore() != bestScore) {
        bestScore = Variables::instance->GetBestScore();
        layOutBestScore();
    }
    bob(dt);
    hint.step(dt);
    animateOptions();
    blink(dt);
}

void CanvasStartScript::bob(float dt) {
    if (!buttonBestScore) return;
    const float up = bestScorePosY + kBobAmplitude;
    const float y = engine::math::smoothDamp(vecPosBestScore.y, objectifPosBestScore,
                                             velocityBestScore, timeBestScore, dt);
    vecPosBestScore.y = y;
    // Comparing floats for equality works because the upper target is always computed as this same
    // sum, here and in onStart. A target worked out differently could fail to match.
    if (objectifPosBestScore == up) {
        // smoothDamp slows down as it nears its target, so the turn comes early. From a start
        // height of 10 the targets are 11 and 9, and the button turns down at 10.25 and up at
        // 9.75. The velocity is kept across the turn, which rounds it off.
        if (y >= objectifPosBestScore - kBobTurn) {
            objectifPosBestScore = bestScorePosY - kBobAmplitude;
        }
    } else if (y <= objectifPosBestScore + kBobTurn) {
        objectifPosBestScore = up;
    }
    // x comes from the value stored at the start, so a sideways move made elsewhere is overwritten
    // on the next frame.
    buttonBestScore->transform().setPosition({vecPosBestScore.x, y, kBobDepth});
}

void CanvasStartScript::animateOptions() {
    const double now = engine().time().realtimeSinceStartup;
    // The button turns on the screen's first frame, however soon after launch that comes (the
    // clock since launch starts at the first frame, so a returning player's start screen comes
    // up before a tenth of a second has passed), then ten times a second.
    if (optionsTurned && now - timeAnim < kOptionsFrameTime) return;
    optionsTurned = true;
    // Timing restarts from now, so a long frame causes one turn and not several to catch up.
    timeAnim = now;
    // The index is advanced before use, so the pictures come in the order 1, 2, 3, 0.
    quelleImage = (quelleImage + 1) % kOptionsFrames;
    if (imageOptions && quelleImage < static_cast<int>(spritesOptions.size())) {
        imageOptions->sprite = spritesOptions[static_cast<size_t>(quelleImage)];
    }
}

void CanvasStartScript::blink(float dt) {
    paupieresTime += dt;
    if (!jouePaupieres) {
        // The timer starts at 0.5, so the first blink comes after 2.5 s and later ones 3 s after
        // the previous one has ended.
        if (paupieresTime < kBlinkEvery) return;
        paupieresTime = 0.f;
        jouePaupieres = true;
        quelleImagePaupieres = 0;
        // The lids appear with the "-A" picture still set from the last blink or from onStart; the
        // phases follow from the next step.
        if (imagePaupieres) imagePaupieres->gameObject().setActive(true);
        return;
    }
    // At 60 frames a second a frame lasts about 0.017 s, so each step takes two frames.
    if (paupieresTime < kBlinkStep) return;
    paupieresTime = 0.f;
    // The 4 must match the number of entries in kBlinkPhases. Steps 0 to 3 show a picture, and the
    // fifth hides the lids and ends the blink.
    if (quelleImagePaupieres < 4) {
        showEyelids(kBlinkPhases[quelleImagePaupieres]);
    } else {
        jouePaupieres = false;
        if (imagePaupieres) imagePaupieres->gameObject().setActive(false);
    }
    ++quelleImagePaupieres;
}

void CanvasStartScript::describe(engine::Fields& f) const {
    f.add("buttonBestScore", buttonBestScore);
    f.add("vecPosBestScore", vecPosBestScore);
    f.add("bestScorePosY", bestScorePosY);
    f.add("objectifPosBestScore", objectifPosBestScore);
    f.add("velocityBestScore", velocityBestScore);
    f.add("timeBestScore", timeBestScore);
    f.add("bestScore", bestScore);
    f.add("spritesChiffres", spritesChiffres);
    std::vector<const engine::GameObject*> digits(chiffres.begin(), chiffres.end());
    f.add("chiffres", digits);
    std::vector<const engine::GameObject*> images;
    // Images are listed through their objects, with null for a missing one, which keeps both lists
    // in step.
    for (const engine::UIImage* i : imageChiffres) images.push_back(i ? &i->gameObject() : nullptr);
    f.add("imageChiffres", images);
    f.add("chiffre", chiffre);
    hint.describe(f);
    f.add("spritesOptions", spritesOptions);
    f.add("imageOptions", imageOptions);
    f.add("timeAnim", timeAnim);
    f.add("quelleImage", quelleImage);
    f.add("imageAlien", imageAlien);
    f.add("imageEyes", imageEyes);
    f.add("imagePaupieres", imagePaupieres);
    f.add("paupieresTime", paupieresTime);
    f.add("jouePaupieres", jouePaupieres);
    f.add("quelleImagePaupieres", quelleImagePaupieres);
    f.add("alienColor", alienColor);
    f.add("quelAlienButton", quelAlienButton);
}
