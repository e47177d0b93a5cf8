#include "StateDump.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Json.h"
#include "TarnwickGame.h"
#include "core/KivWorld.h"
#include "draw/KivAnimation.h"
#include "draw/KivCamera.h"
#include "draw/KivNumber.h"
#include "platform/Files.h"
#include "platform/Win32.h"
#include "platform/Window.h"
#include "scene/RootScene.h"
#include "scene/SceneWork.h"
#include "sound/KivSound.h"
#include "sound/SoundMng.h"
#include "text/KivText.h"

namespace {

void WriteVec(JsonWriter& j, std::initializer_list<float> values) {
    j.BeginArray();
    for (float v : values) j.Number(v);
    j.EndArray();
}

void WriteObject(JsonWriter& j, const CKivPlane* plane) {
    const std::string type = plane->GetTypeName();
    j.BeginObject();
    j.Key("name");
    j.String(plane->GetName());
    j.Key("type");
    j.String(type);
    j.Key("layer");
    j.Int(plane->GetLayer());
    j.Key("shown");
    j.Bool(plane->IsShown());
    j.Key("in_view");
    j.Bool(plane->IsInView());
    const Vec3 p = plane->GetPosition();
    j.Key("position");
    WriteVec(j, {p.x, p.y, p.z});
    j.Key("alpha");
    j.Number(plane->GetColour().a);
    const Vec2 s = plane->GetScale();
    j.Key("scale");
    WriteVec(j, {s.x, s.y});
    j.Key("rotation_z");
    j.Number(plane->GetRotationZ());
    const BoundQuad b = plane->GetBounds();
    j.Key("bounds");
    WriteVec(j, {b.corner[1].x, b.corner[1].y, b.corner[2].x, b.corner[2].y});
    j.Key("blend");
    j.Bool(plane->GetBlend());
    j.Key("flip_mode");
    j.Int(plane->GetFlipMode());
    std::string picture = plane->GetTexturePath();
    if (type == "CKivAnimation" || type == "CKivNumber") {
        const auto* animation = static_cast<const CKivAnimation*>(plane);
        const int shown = animation->GetShownFrame();
        j.Key("frame");
        j.Int(shown);
        picture = animation->GetFramePath(shown);
    }
    if (type == "CKivNumber") {
        j.Key("value");
        j.Int(static_cast<const CKivNumber*>(plane)->GetValue());
    }
    if (type == "CKivText") {
        j.Key("text");
        j.String(static_cast<const CKivText*>(plane)->GetText());
    }
    j.Key("picture");
    if (picture.empty())
        j.Null();
    else
        j.String(picture);
    j.EndObject();
}

}  // namespace

std::string DumpState(const std::vector<std::string>& stdoutLines) {
    JsonWriter j;
    CKivWorld& world = CKivWorld::Instance();
    CSceneWork& scenes = CSceneWork::Instance();
    j.BeginObject();
    j.Key("frame");
    j.Int(world.GetFrameCount());
    j.Key("time_ms");
    j.Int(timeGetTime());
    CRootScene* current = scenes.GetCurrent();
    j.Key("scene");
    if (current)
        j.String(current->GetName());
    else
        j.Null();
    j.Key("entered");
    j.Bool(scenes.IsEntered());
    j.Key("fading");
    j.Bool(scenes.IsFading());
    j.Key("fade_alpha");
    j.Number(scenes.GetFadeAlpha());
    j.Key("change_pending");
    j.Bool(scenes.IsChangePending());
    j.Key("next_scene");
    j.String(scenes.GetNextName());

    const GameStateSnapshot game = SnapshotGameState();
    j.Key("game");
    j.BeginObject();
    auto intOrNull = [&](const char* key, int v) {
        j.Key(key);
        if (game.available)
            j.Int(v);
        else
            j.Null();
    };
    auto boolOrNull = [&](const char* key, bool v) {
        j.Key(key);
        if (game.available)
            j.Bool(v);
        else
            j.Null();
    };
    intOrNull("lives", game.lives);
    intOrNull("hints", game.hints);
    boolOrNull("paused", game.paused);
    boolOrNull("cleared", game.cleared);
    boolOrNull("leaving", game.leaving);
    intOrNull("seconds_left", game.secondsLeft);
    boolOrNull("hint_active", game.hintActive);
    j.EndObject();

    j.Key("progress_file");
    {
        std::ifstream in(Platform::ResolvePath("Data/Text/Level.txt"), std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            j.String(text.str());
        } else {
            j.Null();
        }
    }

    // The window around the picture and the player's comforts.
    {
        CKivWorld& world = CKivWorld::Instance();
        const Letterbox& box = world.GetLetterbox();
        int w = 0, h = 0;
        Platform::GetClientSize(world.GetWindow().hwnd, &w, &h);
        j.Key("window");
        j.BeginObject();
        j.Key("size");
        j.BeginArray();
        j.Int(w);
        j.Int(h);
        j.EndArray();
        j.Key("drawable");
        j.BeginArray();
        j.Int(box.GetDrawableWidth());
        j.Int(box.GetDrawableHeight());
        j.EndArray();
        const ViewportRect& v = box.GetViewport();
        j.Key("viewport");
        j.BeginArray();
        j.Int(v.x);
        j.Int(v.y);
        j.Int(v.width);
        j.Int(v.height);
        j.EndArray();
        j.Key("fullscreen");
        j.Bool(world.IsFullscreen());
        j.Key("away");
        j.Bool(world.IsAway());
        j.Key("minimised");
        j.Bool(world.IsMinimised());
        j.EndObject();
        j.Key("muted");
        j.Bool(world.IsMuted());
        // The output holds every play while the window is minimised.
        j.Key("sound_suspended");
        j.Bool(CKivSound::Instance().System().IsSuspended());
    }

    j.Key("sounds");
    j.BeginObject();
    for (const CSoundMng::KeyState& s : CSoundMng::Instance().States()) {
        j.Key(s.key);
        j.BeginObject();
        j.Key("playing");
        j.Bool(s.playing);
        j.Key("paused");
        j.Bool(s.paused);
        j.Key("volume");
        j.Number(s.volume);
        j.EndObject();
    }
    j.EndObject();

    const Vec3 eye = CKivCamera::Instance().GetEye();
    j.Key("camera");
    j.BeginObject();
    j.Key("eye");
    WriteVec(j, {eye.x, eye.y, eye.z});
    j.EndObject();

    j.Key("objects");
    j.BeginArray();
    if (current)
        for (const auto& layer : current->GetObjects())
            for (const auto& entry : layer.second) WriteObject(j, static_cast<const CKivPlane*>(entry.second));
    j.EndArray();

    j.Key("stdout");
    j.BeginArray();
    for (const std::string& line : stdoutLines) j.String(line);
    j.EndArray();
    j.EndObject();
    return j.Text();
}
