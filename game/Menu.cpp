#include "Menu.h"

#include <cmath>
#include <string>

#include "LevelProgress.h"
#include "Mng.h"
#include "draw/KivCamera.h"
#include "draw/KivPlane.h"
#include "draw/PlaneLook.h"
#include "platform/Win32.h"
#include "scene/SceneWork.h"
#include "sound/SoundMng.h"

namespace {

constexpr float kHopStep = 2.0f;     // degrees per update, whatever the frame time
constexpr float kHopHeight = 40.0f;  // world units
constexpr float kMirrorY = -100.0f;  // the reflection mirrors the character about this line

// A menu picture from the global store; the rows and the title keep no bounds.
CKivPlane* MakeMenuPlane(const std::string& path, float x, float y, float scale, bool shown) {
    PlaneLook look(path, Vec3(x, y, 0.0f), scale);
    look.trackBounds = false;
    look.shown = shown;
    return BuildPlane(look, nullptr);
}

}  // namespace

bool CMenu::InRowBand(float mouseY, float rowY) { return mouseY > rowY - kRowHalfBand && mouseY < rowY + kRowHalfBand; }

void CMenu::Init(CSceneWork*) {
    hopAngle = 0.0f;
    mouseSeen = false;

    title = MakeMenuPlane("Data/Image/Menu/menu.png", 0.0f, 0.0f, 1.0f, true);
    AddObject(3, "Title", title);

    const char* const names[3] = {"Start", "Credit", "Exit"};
    const char* const pictures[3] = {"Start1", "Making1", "Off1"};
    const char* const highlightPictures[3] = {"Start", "Making", "Off"};
    for (int i = 0; i < 3; ++i) {
        const float y = -100.0f * static_cast<float>(i);
        rows[i] = MakeMenuPlane(std::string("Data/Image/Menu/") + pictures[i] + ".png", 200.0f, y, 0.7f, true);
        AddObject(1, names[i], rows[i]);
        highlights[i] =
            MakeMenuPlane(std::string("Data/Image/Menu/") + highlightPictures[i] + ".png", 200.0f, y, 0.7f, false);
        AddObject(0, std::string(names[i]) + "2", highlights[i]);
    }

    // The character from the global store, its upside-down reflection from the scene's.
    PlaneLook characterLook("Data/Image/Game/Level1/1.png", Vec3(-120.0f, -100.0f, 0.0f));
    character = BuildPlane(characterLook, nullptr);
    AddObject(0, "MenuRight", character);

    PlaneLook reflectionLook;
    reflectionLook.picture = characterLook.picture;
    reflectionLook.alpha = 0.3f;
    reflectionLook.flipMode = FlipMode::kMirrorY;
    reflection = BuildPlane(reflectionLook, this);
    AddObject(0, "MenuRightCopy", reflection);

    CSoundMng& sounds = CSoundMng::Instance();
    sounds.Add("Main", "Data/Sound/Main.mp3");
    sounds.Add("Menu", "Data/Sound/Vadar.mp3");
    sounds.Add("Button", "Data/Sound/Button/Button.wav");
    // Leaves a playing "Menu" alone, including the single play a game over starts.
    sounds.PlayMusic("Menu");
}

CMenu::Row CMenu::RowAt(float mouseY) const {
    for (int i = 0; i < 3; ++i)
        if (InRowBand(mouseY, rows[i]->GetPosition().y)) return static_cast<Row>(i);
    return kNoRow;
}

void CMenu::Update(CSceneWork* manager, float seconds) {
    // A fixed step per update, so the hop takes 90 updates whatever the frame time.
    hopAngle += kHopStep;
    if (hopAngle > 180.0f) hopAngle = 0.0f;
    const float s = static_cast<float>(std::sin(hopAngle * M_PI / 180.0));
    character->SetPosition(character->GetPosition().x, kHopHeight * s);
    reflection->SetPosition(character->GetPosition().x, 2.0f * kMirrorY - kHopHeight * s);

    if (mouseSeen) {
        const Row hit = RowAt(mousePosition.y);
        for (int i = 0; i < 3; ++i) highlights[i]->SetShown(i == hit);
    }
    CRootScene::Update(manager, seconds);
}

void CMenu::Draw(CSceneWork* manager) {
    CKivCamera::Instance().SetPosition(0.0f, 0.0f, 520.0f);
    CRootScene::Draw(manager);
}

void CMenu::OnMouseMove(int x, int y) {
    mousePosition = CKivCamera::Instance().ScreenToWorld(x, y);
    mouseSeen = true;
}

void CMenu::OnClick(int x, int y, int button) {
    const Vec2 at = CKivCamera::Instance().ScreenToWorld(x, y);
    // The exact centre of the view counts as no click at all.
    if (button != 0 || (at.x == 0.0f && at.y == 0.0f)) return;
    CSoundMng::Instance().Play("Button", false, 1.0f);

    // Rows answer to the height of the last mouse move, not to the click. Before
    // any move in this visit that height is stale, so the click's own stands in.
    const Row row = RowAt(mouseSeen ? mousePosition.y : at.y);
    CSceneWork& scenes = CSceneWork::Instance();
    switch (row) {
        case kStartRow: {
            CMng& mng = CMng::Instance();
            mng.StartNewGame();
            mng.highestLevel = NormalizeLevelProgress();
            scenes.ChangeScene("Lobby");  // the menu music plays on in the lobby
            break;
        }
        case kCreditRow:
            CSoundMng::Instance().Stop("Menu");
            scenes.ChangeScene("Credit");
            break;
        case kExitRow:
            PostQuitMessage(0);
            break;
        case kNoRow:
            break;
    }
}
