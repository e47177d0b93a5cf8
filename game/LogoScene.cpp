#include "LogoScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/KivInput.h"
#include "core/KivWorld.h"
#include "draw/KivCamera.h"
#include "draw/KivPlane.h"
#include "draw/PlaneLook.h"
#include "platform/Win32.h"
#include "scene/SceneWork.h"
#include "sound/SoundMng.h"

namespace {

struct TileMotion {
    float fallSpeed;     // world units per second
    float sidewaysStep;  // world units per update while bouncing
};

// Tile 3 falls fastest and lands first, then 4 and 5 together, then 1, then 2.
const TileMotion kTileMotion[CLogoScene::kTileCount] = {
    {550.0f, -4.5f}, {480.0f, -2.7f}, {750.0f, -0.6f}, {600.0f, 1.2f}, {600.0f, 2.8f},
};
const float kTailX[CLogoScene::kTileCount] = {-710.0f, -380.0f, 25.0f, 320.0f, 640.0f};

constexpr float kStartY = 600.0f;
constexpr float kFirstBounce = 240.0f;
constexpr float kBounceLoss = 80.0f;
constexpr float kAngleStep = 3.0f;       // degrees per update
constexpr float kTailFadeStep = 0.009f;  // alpha per update

// A logo picture from the global store; the tiles and tails keep no bounds.
CKivPlane* MakeLogoPlane(const std::string& path, float x, float y, float scale, float alpha) {
    PlaneLook look(path, Vec3(x, y, 0.0f), scale);
    look.alpha = alpha;
    look.trackBounds = false;
    return BuildPlane(look, nullptr);
}

}  // namespace

void CLogoScene::Init(CSceneWork*) {
    // The scene is normally entered once per run; everything restarts anyway
    // so that a second entry plays the same animation.
    elapsed = 0.0f;
    showPlayed = false;
    leave.Reset();
    for (int i = 0; i < kTileCount; ++i) {
        landed[i] = false;
        angles[i] = 0.0f;
        amplitudes[i] = kFirstBounce;
        fades[i] = 0.0f;
    }
    CKivWorld::Instance().SetClearColor(Colour::FromBytes(255, 255, 255, 255, true));

    for (int i = 0; i < kTileCount; ++i) {
        const std::string n = std::to_string(i + 1);
        tiles[i] = MakeLogoPlane("Data/Image/Logo/Tile" + n + ".png", 0.0f, kStartY, 0.8f, 1.0f);
        AddObject(0, "LetterTile" + n, tiles[i]);
    }
    for (int i = 0; i < kTileCount; ++i) {
        const std::string n = std::to_string(i + 1);
        tails[i] = MakeLogoPlane("Data/Image/Logo/Tail" + n + ".png", kTailX[i], -85.0f, 0.6f, 0.0f);
        AddObject(0, "WordTail" + n, tails[i]);
    }

    CSoundMng& sounds = CSoundMng::Instance();
    sounds.Add("Jump", "Data/Sound/Jump/Jump.wav");
    sounds.Add("Show", "Data/Sound/Show/Show.wav");
}

void CLogoScene::RequestLeave(CSceneWork* manager) {
    const Colour black = Colour::FromBytes(0, 0, 0, 1, true);
    manager->ChangeSceneWithFade("Menu", 0.06f, 0.06f, black, black);
    leave.NoteRequested();
}

// A bounce lifts the tile back above 0 and the next fall step runs first, so
// the tile sinks below 0 at the end of every bounce and "Jump" sounds again:
// four landings in all, after which it rests just below 0.
void CLogoScene::UpdateTile(int i, float seconds) {
    CKivPlane* tile = tiles[i];
    if (tile->GetPosition().y > 0.0f) {
        tile->MoveY(-seconds * kTileMotion[i].fallSpeed);
        if (tile->GetPosition().y < 0.0f) {
            CSoundMng::Instance().Play("Jump", false, 1.0f);
            landed[i] = true;
        }
    }
    if (!landed[i]) return;
    angles[i] += kAngleStep;
    if (angles[i] > 180.0f) {
        angles[i] = 0.0f;
        amplitudes[i] -= kBounceLoss;
    }
    if (amplitudes[i] > 0.0f) {
        // Double precision: sin(180°) must come out just above 0, not below,
        // or the landing at the end of the bounce would be missed.
        const double lift = amplitudes[i] * std::sin(angles[i] * M_PI / 180.0);
        tile->SetPosition(tile->GetPosition().x + kTileMotion[i].sidewaysStep, static_cast<float>(lift));
    }
}

void CLogoScene::Update(CSceneWork* manager, float seconds) {
    if (CKivInput::Instance().IsKeyDown(VK_SPACE)) RequestLeave(manager);
    elapsed += seconds;
    for (int i = 0; i < kTileCount; ++i) UpdateTile(i, seconds);

    if (elapsed > kTailsFrom) {
        for (int i = 0; i < kTileCount; ++i) {
            fades[i] += kTailFadeStep;
            tails[i]->SetAlpha(fades[i]);
        }
        if (!showPlayed) {
            CSoundMng::Instance().Play("Show", false, 1.5f);
            showPlayed = true;
        }
    }
    if (leave.Due(elapsed)) RequestLeave(manager);
}

void CLogoScene::Draw(CSceneWork* manager) {
    CKivCamera::Instance().SetPosition(0.0f, 0.0f, 1300.0f);
    CRootScene::Draw(manager);
}

void CLogoScene::OnClick(int x, int y, int button) {
    if (button != 0) return;
    const Vec2 at = CKivCamera::Instance().ScreenToWorld(x, y);
    std::printf("x : %f y : %f \n", at.x, at.y);
}
