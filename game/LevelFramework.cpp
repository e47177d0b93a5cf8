/*
 * Builds and drives the pieces every level shares, keeping their pointers, timers and flags in
 * mng's framework and pause members. InitPause and InitFramework add the objects to the scene's
 * registry and keep what it hands back, which may be null, hence the checks below. UpdateFramework
 * and TickCountdown advance by a frame's dt. LoseLife sets wrongPending, which ShowWrong clears
 * after playing the feedback over the lost heart. HandlePauseClick and PauseAsButton open and
 * close the pause overlay.
 */
#include "LevelFramework.h"

#include <vector>

#include "Mng.h"
#include "core/KivUtils.h"
#include "draw/KivAnimation.h"
#include "draw/KivNumber.h"
#include "draw/KivPlane.h"
#include "draw/PlaneLook.h"
#include "scene/RootScene.h"
#include "scene/SceneWork.h"
#include "sound/SoundMng.h"

namespace {

const std::string kSystem = "Data/Image/Game/System/";
const std::string kInterface = "Data/Image/Interface/";

Colour Black() { return Colour::FromBytes(0, 0, 0, 1, true); }

// A system picture's animation at (x, y), not yet playing.
CKivAnimation* MakeAnimation(CRootScene* scene, const std::vector<std::string>& pictures, float delay, float x, float y,
                             float scale) {
    std::vector<std::string> paths;
    for (const std::string& p : pictures) paths.push_back(kSystem + p);
    PlaneLook look;
    look.position = Vec3(x, y, 0.0f);
    look.scale = scale;
    return BuildAnimation(look, scene, paths, delay);
}

// Registers the object under name on layer and casts the registry's result back to T*, so callers
// keep the exact type.
template <typename T>
T* Add(CRootScene* scene, int layer, const std::string& name, T* object) {
    return static_cast<T*>(scene->AddObject(layer, name, object));
}

}  // namespace

void InitPause(CMng& mng, CRootScene* scene) {
    PauseOverlay& p = mng.pause;
    auto make = [scene](const char* name, const char* picture, float y, float scale, int layer, bool shown) {
        PlaneLook look(kInterface + picture, Vec3(0.0f, y, 0.0f), scale);
        look.shown = shown;
        return Add(scene, layer, name, BuildPlane(look, scene));
    };
    // Only the pause button starts shown; the backdrop and the three menu planes stay hidden until
    // HandlePauseClick opens the menu.
    p.button = make("Pause", "Stop.png", 240.0f, 1.0f, -8, true);
    p.button->SetPosition(330.0f, 240.0f, 0.0f);
    p.backdrop = make("PauseBG", "Pause.png", 0.0f, 1.0f, -8, false);
    p.resume = make("Gogame", "stop1.png", 10.0f, 0.5f, -9, false);
    // Off the visible area on purpose: the restart button is never offered.
    p.restart = make("Regame", "regame.png", 1000.0f, 0.5f, -9, false);
    p.toMenu = make("Gomenu", "stop2.png", -50.0f, 0.5f, -9, false);
}

void InitFramework(CMng& mng, CRootScene* scene) {
    LevelFramework& f = mng.framework;
    f.markerTimer = f.clearTimer = f.secondTimer = 0.0f;
    f.gameOverSent = f.hintIconDone = f.markerHeld = false;

    f.marker = Add(scene, -4, "Choose", MakeAnimation(scene, {"1.png", "2.png", "3.png"}, 0.1f, 0.0f, 64.0f, 0.3f));
    if (f.marker) {
        f.marker->SetViewTested(false);
        f.marker->Play(PlayMode::kLoop, EndAction::kKeepGoing);
        f.marker->SetShown(false);
    }
    // One heart per remaining life, 80 units apart from x = -300: with two lives, hearts[0] sits
    // at -300, hearts[1] at -220 and hearts[2] stays null.
    for (int i = 0; i < 3; ++i) {
        f.hearts[i] = nullptr;
        if (i >= mng.lives) continue;
        auto* heart =
            MakeAnimation(scene, {"hart.png", "hart2.png", "hart3.png"}, 0.3f, 80.0f * i - 300.0f, 240.0f, 0.3f);
        heart->SetViewTested(false);
        heart->Play(PlayMode::kLoop, EndAction::kKeepGoing);
        f.hearts[i] = Add(scene, -1, "Life" + ToString(i), heart);
    }
    // The hint pictures come from the global store.
    auto hud = [scene](int layer, const std::string& name, const char* picture, float x, float y, float alpha) {
        PlaneLook look(kSystem + picture, Vec3(x, y, 0.0f));
        look.alpha = alpha;
        CKivPlane* plane = BuildPlane(look, nullptr);
        plane->SetViewTested(false);
        return Add(scene, layer, name, plane);
    };
    // One icon per remaining hint, 30 units apart from x = 200; slots from mng.hints upward stay
    // null.
    for (int i = 0; i < 3; ++i)
        f.hintIcons[i] =
            i < mng.hints ? hud(-6, "Hint" + ToString(i), "hint1.png", 30.0f * i + 200.0f, 210.0f, 1.0f) : nullptr;
    // Both hint buttons share one spot; the no-hint one starts transparent and UpdateFramework
    // cross-fades them once hints run out.
    f.hintButton = hud(-5, "HintButton", "hint.png", 230.0f, 250.0f, 1.0f);
    f.noHintButton = hud(-4, "UnHintButton", "hint2.png", 230.0f, 250.0f, 0.0f);

    auto feedback = [scene](const char* name, int layer, const std::vector<std::string>& pictures, float delay) {
        CKivAnimation* animation = MakeAnimation(scene, pictures, delay, 0.0f, 0.0f, 0.6f);
        animation->Play(PlayMode::kForward, EndAction::kKeepGoing);
        animation->SetShown(false);
        return Add(scene, layer, name, animation);
    };
    f.boomAnim =
        feedback("AniBoom", 0, {"boom.png", "boom2.png", "boom3.png", "boom4.png", "boom5.png", "boom6.png"}, 0.1f);
    // x8.png is listed three times, so the last cross stays for three 0.05 s delays, 0.15 s,
    // before the animation ends.
    f.wrongAnim = feedback(
        "AniWrong", -5,
        {"x1.png", "x2.png", "x3.png", "x4.png", "x5.png", "x6.png", "x7.png", "x8.png", "x8.png", "x8.png"}, 0.05f);
    f.rightAnim = feedback("AniRight", -5,
                           {"o1.png", "o2.png", "o3.png", "o4.png", "o5.png", "o6.png", "o7.png", "o8.png"}, 0.05f);

    auto* number = new CKivNumber(10);
    std::vector<std::string> digits;
    for (int d = 0; d < 10; ++d) digits.push_back("Data/Image/Number/" + ToString(d) + ".png");
    number->LoadFrames(scene, digits);
    number->SetBlend(true);
    number->SetTrackBounds(true);
    number->SetPosition(-5.0f, 230.0f, 0.0f);
    number->SetValue(mng.secondsLeft);
    f.countdown = Add(scene, 1, "숫자", number);

    CSoundMng& sound = CSoundMng::Instance();
    sound.Add("Main", "Data/Sound/Main.mp3");
    sound.Add("Click", "Data/Sound/Click.wav");
    sound.Add("Wrong", "Data/Sound/MouseUp.wav");
    sound.Add("Right", "Data/Sound/Clap.wav");
}

void UpdateFramework(CMng& mng, float dt) {
    LevelFramework& f = mng.framework;
    f.markerTimer += dt;
    // On a character the marker snaps to opaque; otherwise it loses 0.1 alpha every 0.1 s, so from
    // 1.0 it is clear after ten steps.
    if (f.markerHeld) {
        f.markerAlpha = 1.0f;
    } else if (f.markerTimer > 0.1f) {
        f.markerAlpha -= 0.1f;
        f.markerTimer = 0.0f;
    }
    if (f.marker) f.marker->SetAlpha(f.markerAlpha);

    // gameOverSent confines the fade to the menu and the music change to the first call that finds
    // no lives left.
    if (!f.gameOverSent && mng.lives == 0) {
        CSceneWork::Instance().ChangeSceneWithFade("Menu", 0.25f, 0.06f, Black(), Black());
        CSoundMng::Instance().Pause("Main");
        CSoundMng::Instance().Play("Menu", false, 1.0f);
        f.gameOverSent = true;
    }

    // With no hints left the buttons cross-fade by 0.01 per call, 100 calls from 1 to 0; the hint
    // button is hidden below 0.
    if (mng.hints <= 0) {
        f.hintButtonAlpha -= 0.01f;
        f.noHintButtonAlpha += 0.01f;
        if (f.hintButton) f.hintButton->SetAlpha(f.hintButtonAlpha);
        if (f.noHintButton) f.noHintButton->SetAlpha(f.noHintButtonAlpha);
        if (f.hintButtonAlpha < 0.0f && f.hintButton) f.hintButton->SetShown(false);
    }
}

bool LoseLife(CMng& mng) {
    // During the fade after the last life nothing more can be lost.
    if (mng.lives <= 0) return false;
    mng.lives -= 1;
    mng.wrongPending = true;
    return true;
}

void TickCountdown(CMng& mng, int resetFactor, float dt) {
    LevelFramework& f = mng.framework;
    // secondsLeft drops by one each time the summed frame time passes a second; the timer restarts
    // at 0, dropping the excess.
    f.secondTimer += dt;
    if (f.secondTimer > 1.0f) {
        mng.secondsLeft -= 1;
        f.secondTimer = 0.0f;
    }
    if (f.countdown) f.countdown->SetValue(mng.secondsLeft);
    // The 0 is shown before the reset; the lost life then restarts the count at 5 * resetFactor,
    // e.g. 10 seconds for resetFactor 2.
    if (mng.secondsLeft == 0) {
        LoseLife(mng);
        mng.secondsLeft = 5 * resetFactor;
    }
}

void ShowWrong(CMng& mng) {
    LevelFramework& f = mng.framework;
    CSoundMng::Instance().Play("Wrong", false, 1.0f);
    // After LoseLife, mng.lives indexes the heart just lost: 3 lives to 2 gives hearts[2]. Outside
    // 0..2 there is no heart, and the boom plays where it stands.
    CKivAnimation* heart = (mng.lives >= 0 && mng.lives < 3) ? f.hearts[mng.lives] : nullptr;
    if (f.boomAnim) {
        if (heart) f.boomAnim->SetPosition(heart->GetPosition().x, heart->GetPosition().y);
        f.boomAnim->Play(PlayMode::kForward, EndAction::kHide);
    }
    if (f.wrongAnim) f.wrongAnim->Play(PlayMode::kForward, EndAction::kHide);
    mng.wrongPending = false;
    if (heart) heart->NotifyFinished();
}

void AdvanceAfterClear(CMng& mng, const std::string& nextKey, float dt) {
    LevelFramework& f = mng.framework;
    // The circle restarts during the first 0.05 s; the first frame always
    // starts it, so a slow frame (dt >= 0.05) cannot skip it altogether.
    const bool firstFrame = f.clearTimer == 0.0f;
    f.clearTimer += dt;
    if ((firstFrame || f.clearTimer < 0.05f) && f.rightAnim) f.rightAnim->Play(PlayMode::kForward, EndAction::kHold);
    // After 1.5 s the cleared flag is dropped and the scene fades to nextKey; clearTimer returns
    // to 0 so the next clear replays the circle from its first frame.
    if (f.clearTimer > 1.5f) {
        mng.cleared = false;
        CSceneWork::Instance().ChangeSceneWithFade(nextKey, 0.1f, 0.1f, Black(), Black());
        // The last level hands over to the menu: its music stops here, as on a
        // game over, or it would play on under the menu's and the credits' music.
        if (nextKey == "Menu") CSoundMng::Instance().Pause("Main");
        f.clearTimer = 0.0f;
    }
}

bool HandlePauseClick(CMng& mng, const CKivPlane* clicked) {
    PauseOverlay& p = mng.pause;
    if (!clicked) return false;
    // Opening the menu hides the pause button and shows the backdrop and the three menu planes;
    // closing does the reverse.
    auto showMenu = [&p](bool open) {
        p.button->SetShown(!open);
        p.resume->SetShown(open);
        p.restart->SetShown(open);
        p.toMenu->SetShown(open);
        p.backdrop->SetShown(open);
    };
    if (clicked == p.button) {
        mng.paused = true;
        showMenu(true);
    } else if (clicked == p.resume) {
        mng.paused = false;
        showMenu(false);
    } else if (clicked == p.toMenu) {
        // Leaving for the menu unpauses and pauses the level music but leaves the overlay open
        // through the fade.
        mng.paused = false;
        CSoundMng::Instance().Pause("Main");
        CSceneWork::Instance().ChangeSceneWithFade("Menu", 0.06f, 0.06f, Black(), Black());
    } else {
        return clicked == p.restart;  // lies off screen; does nothing
    }
    return true;
}

bool PauseAsButton(CMng& mng) {
    const PauseOverlay& p = mng.pause;
    // Goes through HandlePauseClick with the button itself, so the effect is that of clicking it:
    // paused set and the overlay opened.
    if (mng.paused || !p.button || !p.button->IsShown()) return false;
    return HandlePauseClick(mng, p.button);
}
