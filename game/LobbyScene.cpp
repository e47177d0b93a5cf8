#include "LobbyScene.h"

#include <cstdio>
#include <string>

#include "LevelProgress.h"
#include "draw/KivCamera.h"
#include "draw/KivPlane.h"
#include "draw/PlaneLook.h"
#include "platform/TweakBar.h"
#include "scene/SceneWork.h"
#include "sound/SoundMng.h"

namespace {

constexpr int kColumns = 4;
constexpr float kCellWidth = 80.0f;
constexpr float kCellHeight = 70.0f;
constexpr float kFirstCellX = 50.0f;
constexpr float kFirstCellY = 150.0f;
constexpr float kHighlightFadeStep = 0.05f;  // per update: gone in 20 updates

std::string PreviewPath(int index) { return "Data/Image/Lobby/LobbyScreen/" + std::to_string(index) + ".png"; }

Colour Black() { return Colour::FromBytes(0, 0, 0, 1, true); }

}  // namespace

CKivPlane* CLobbyScene::MakeLobbyPlane(const char* path, float x, float y, float z, float scale) {
    PlaneLook look(path, Vec3(x, y, z), scale);
    return BuildPlane(look, this);
}

void CLobbyScene::Init(CSceneWork*) {
    gridX = kFirstCellX;
    gridY = kFirstCellY;
    previewOn = false;
    previewIndex = 0;
    // The objects the pointers named are gone; a stale match would be a new object.
    hoveredIcon = hoveredButton = nullptr;
    noIconHovered = noButtonHovered = true;
    highlightAlpha = 1.0f;

    preview = MakeLobbyPlane("Data/Image/Lobby/LobbyScreen/0.png", -250.0f, -30.0f, -20.0f, 1.0f);
    preview->SetScale(0.6f, 1.0f);
    preview->SetShown(false);
    AddObject(6, "LobbyScreen", preview);

    CKivPlane* background = MakeLobbyPlane("Data/Image/Lobby/Select.png", 0.0f, 0.0f, -20.0f, 1.0f);
    background->SetAlpha(1.0f);
    AddObject(3, "LobbyBG", background);

    back = MakeLobbyPlane("Data/Image/Lobby/back.png", -260.0f, -240.0f, 0.0f, 1.0f);
    back->SetAlpha(1.0f);
    AddObject(2, "LobbyBack", back);

    for (int i = 0; i < kIconCount; ++i) {
        const std::string n = std::to_string(i);
        icons[i] = MakeLobbyPlane(("Data/Image/Lobby/" + n + ".png").c_str(), -550.0f, 0.0f, 0.0f, 1.0f);
        icons[i]->SetShown(false);
        AddObject(0, "LobbyOpen" + n, icons[i]);
        locks[i] = MakeLobbyPlane("Data/Image/Lobby/Lock.png", -550.0f, 0.0f, 0.0f, 0.5f);
        AddObject(0, "LobbyLock" + n, locks[i]);
    }

    highlight = MakeLobbyPlane("Data/Image/Lobby/butten.png", 0.0f, 5000.0f, 0.0f, 0.6f);
    highlight->SetAlpha(0.0f);
    AddObject(1, "Select", highlight);

    reset = MakeLobbyPlane("Data/Image/Lobby/reset.png", 280.0f, 230.0f, 0.0f, 0.5f);
    AddObject(2, "Reset", reset);

    LayOutGrid();
    highestLevel = ReadLevelProgress();
    CSoundMng::Instance().Add("Click", "Data/Sound/Click.wav");
}

// The origin moves back a row at every fourth cell, so cell k lands at
// (80 k + gridX, gridY); each new row's first index goes to standard output.
void CLobbyScene::LayOutGrid() {
    for (int k = 0; k < kIconCount; ++k) {
        if (k > 0 && k % kColumns == 0) {
            gridY -= kCellHeight;
            gridX -= kCellWidth * kColumns;
            std::printf("%d\n", k);
        }
        const float x = kCellWidth * static_cast<float>(k) + gridX;
        icons[k]->SetPosition(x, gridY);
        locks[k]->SetPosition(x, gridY);
    }
}

void CLobbyScene::Update(CSceneWork* manager, float seconds) {
    // The tutorial is always open, whatever the file says.
    for (int i = 0; i <= highestLevel && i < kIconCount; ++i) {
        icons[i]->SetShown(true);
        locks[i]->SetShown(false);
    }
    locks[0]->SetShown(false);
    icons[0]->SetShown(true);

    if (previewOn) {
        // A scene without a preview picture leaves the window empty rather
        // than showing a blank plane.
        preview->SetShown(preview->SetTexture(PreviewPath(previewIndex), KIV_GL_CLAMP, KIV_GL_LINEAR, true));
    }

    if (noIconHovered) {
        highlightAlpha -= kHighlightFadeStep;
        highlight->SetAlpha(highlightAlpha);
    } else {
        for (int k = 0; k < kIconCount; ++k) {
            if (hoveredIcon == icons[k]) {
                highlightAlpha = 1.0f;
                highlight->SetAlpha(highlightAlpha);
                highlight->SetPosition(icons[k]->GetPosition());
                previewOn = true;
                previewIndex = k;
            } else if (hoveredIcon == locks[k]) {
                // A locked level: the glow fades and the preview keeps its last picture.
                noIconHovered = true;
                previewOn = false;
            }
        }
    }

    if (noButtonHovered) {
        back->SetScale(1.0f, 1.0f);
        reset->SetScale(0.5f, 0.5f);
    } else if (hoveredButton == back) {
        back->SetScale(1.0f, 1.2f);
    } else if (hoveredButton == reset) {
        reset->SetScale(0.8f, 0.8f);
    }

    CKivCamera::Instance().SetPosition(0.0f, 0.0f, 500.0f);
    CRootScene::Update(manager, seconds);
}

void CLobbyScene::Exit(CSceneWork*) {
    ReleaseAll();
    TwDeleteBar(nullptr);  // the lobby never creates a bar
}

void CLobbyScene::OnMouseMove(int x, int y) {
    hoveredIcon = Pick(x, y, 0);
    hoveredButton = Pick(x, y, 2);
    noIconHovered = hoveredIcon == nullptr;
    noButtonHovered = hoveredButton == nullptr;
}

void CLobbyScene::OnClick(int x, int y, int button) {
    const CKivPlane* clicked = Pick(x, y, -1);
    if (button != 0 || !clicked) return;
    CSceneWork& scenes = CSceneWork::Instance();
    CSoundMng& sounds = CSoundMng::Instance();

    for (int i = 0; i < kIconCount; ++i) {
        if (clicked != icons[i]) continue;
        sounds.Play("Click", false, 1.0f);
        // Icon 20 has no scene: the manager refuses the key, and then the menu
        // music must not stop either.
        if (scenes.ChangeSceneWithFade("Level" + std::to_string(i), 0.04f, 0.04f, Black(), Black()))
            sounds.Stop("Menu");
    }
    if (clicked == reset) {
        WriteLevelProgress(0);
        scenes.ChangeSceneWithFade("Menu", 0.06f, 0.06f, Black(), Black());
        sounds.Play("Click", false, 1.0f);
        std::printf("Reset눌림\n");
    }
    if (clicked == back) {
        scenes.ChangeSceneWithFade("Menu", 0.06f, 0.06f, Black(), Black());
        sounds.Play("Click", false, 1.0f);
    }
}
