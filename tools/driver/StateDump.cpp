/*
 * Builds a one-line JSON report of the running game by reading the world, scene manager,
 * prefetchers, game snapshot, progress file, window, sound and camera singletons in turn. Number
 * turns each float into a short, readable JSON value. ObjectState turns one plane of the current
 * scene into a JSON object. Keys keep the order they are set in, so the report's layout follows
 * the order of the statements in DumpState.
 */
#include "StateDump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "LevelProgress.h"
#include "TarnwickGame.h"
#include "core/KivWorld.h"
#include "draw/KivAnimation.h"
#include "draw/KivCamera.h"
#include "draw/KivNumber.h"
#include "draw/PicturePrefetch.h"
#include "platform/Files.h"
#include "platform/Win32.h"
#include "platform/Window.h"
#include "scene/RootScene.h"
#include "scene/SceneWork.h"
#include "sound/DecodedSound.h"
#include "sound/KivSound.h"
#include "sound/SoundMng.h"
#include "text/KivText.h"

namespace {

using Json = nlohmann::ordered_json;  // keys stay in the order written

// Six significant digits, as a reader of the dump needs them: 0.3f reads 0.3,
// not 0.30000001192092896. Values that are not finite become null.
Json Number(double value) {
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    // Reading the printed text back gives the double the six digits name: 0.3f prints "0.3", which
    // parses to 0.3 exactly as written.
    const double rounded = std::strtod(text, nullptr);
    // Whole values print without a fraction ("0", not "0.0").
    if (std::fabs(rounded) < 1e15 && rounded == std::trunc(rounded)) return static_cast<long long>(rounded);
    // Fractional values, and values of 1e15 or more, stay doubles.
    return rounded;
}

// Each float is widened and passed through Number, so the list always has as many entries as
// values given, with null for any that are not finite.
Json Numbers(std::initializer_list<float> values) {
    Json list = Json::array();
    for (float v : values) list.push_back(Number(v));
    return list;
}

Json ObjectState(const CKivPlane* plane) {
    const std::string type = plane->GetTypeName();
    Json o;
    o["name"] = plane->GetName();
    o["type"] = type;
    o["layer"] = plane->GetLayer();
    o["shown"] = plane->IsShown();
    o["in_view"] = plane->IsInView();
    const Vec3 p = plane->GetPosition();
    o["position"] = Numbers({p.x, p.y, p.z});
    o["alpha"] = Number(plane->GetColour().a);
    const Vec2 s = plane->GetScale();
    o["scale"] = Numbers({s.x, s.y});
    o["rotation_z"] = Number(plane->GetRotationZ());
    const BoundQuad b = plane->GetBounds();
    // Only corners 1 and 2 of the quad are written, as four numbers x, y, x, y.
    o["bounds"] = Numbers({b.corner[1].x, b.corner[1].y, b.corner[2].x, b.corner[2].y});
    o["blend"] = plane->GetBlend();
    o["flip_mode"] = static_cast<int>(plane->GetFlipMode());
    std::string picture = plane->GetTexturePath();
    // The type name alone picks the cast, and CKivNumber is read through CKivAnimation, so this is
    // only right while those names match the real classes. For these types the picture becomes the
    // path of the frame shown, not the texture path.
    if (type == "CKivAnimation" || type == "CKivNumber") {
        const auto* animation = static_cast<const CKivAnimation*>(plane);
        const int shown = animation->GetShownFrame();
        o["frame"] = shown;
        picture = animation->GetFramePath(shown);
    }
    if (type == "CKivNumber") o["value"] = static_cast<const CKivNumber*>(plane)->GetValue();
    if (type == "CKivText") o["text"] = static_cast<const CKivText*>(plane)->GetText();
    // An empty path is written as null rather than "".
    o["picture"] = picture.empty() ? Json(nullptr) : Json(picture);
    return o;
}

}  // namespace

std::string DumpState(const std::vector<std::string>& stdoutLines) {
    CKivWorld& world = CKivWorld::Instance();
    CSceneWork& scenes = CSceneWork::Instance();
    Json j;
    j["frame"] = world.GetFrameCount();
    j["time_ms"] = timeGetTime();
    CRootScene* current = scenes.GetCurrent();
    j["scene"] = current ? Json(current->GetName()) : Json(nullptr);
    j["entered"] = scenes.IsEntered();
    j["fading"] = scenes.IsFading();
    j["fade_alpha"] = Number(scenes.GetFadeAlpha());
    j["change_pending"] = scenes.IsChangePending();
    j["next_scene"] = scenes.GetNextName();
    // The files of the last faded switch decoded ahead, and those its loaders
    // still decoded themselves.
    const PicturePrefetch& picturesAhead = PicturePrefetch::Instance();
    const SoundPrefetch& soundsAhead = SoundPrefetch::Instance();
    j["decoded_ahead"] = {{"pictures", {{"taken", picturesAhead.Taken()}, {"missed", picturesAhead.Missed()}}},
                          {"sounds", {{"taken", soundsAhead.Taken()}, {"missed", soundsAhead.Missed()}}}};

    // Before the game state exists every field is null.
    const GameStateSnapshot game = SnapshotGameState();
    // Each field becomes null unless the snapshot is marked available; otherwise the value goes in
    // unchanged.
    auto known = [&](auto value) { return game.available ? Json(value) : Json(nullptr); };
    Json& g = j["game"];
    g["lives"] = known(game.lives);
    g["hints"] = known(game.hints);
    g["paused"] = known(game.paused);
    g["cleared"] = known(game.cleared);
    g["leaving"] = known(game.leaving);
    g["seconds_left"] = known(game.secondsLeft);
    g["hint_active"] = known(game.hintActive);

    {
        std::vector<unsigned char> bytes;
        // The progress file goes in as its raw text, and becomes null when it cannot be read.
        if (Platform::ReadWholeFile(LevelProgressPath(), &bytes)) {
            j["progress_file"] = std::string(bytes.begin(), bytes.end());
        } else {
            j["progress_file"] = nullptr;
        }
    }

    // The window around the picture and the player's comforts.
    const Letterbox& box = world.GetLetterbox();
    int w = 0, h = 0;
    Platform::GetClientSize(world.GetWindow().hwnd, &w, &h);
    const ViewportRect& v = box.GetViewport();
    Json& window = j["window"];
    window["size"] = {w, h};
    window["drawable"] = {box.GetDrawableWidth(), box.GetDrawableHeight()};
    window["viewport"] = {v.x, v.y, v.width, v.height};
    window["fullscreen"] = world.IsFullscreen();
    window["away"] = world.IsAway();
    window["minimised"] = world.IsMinimised();
    j["muted"] = world.IsMuted();
    // The output holds every play while the window is minimised.
    j["sound_suspended"] = CKivSound::Instance().System().IsSuspended();

    // Set as an object first so that no sounds gives {} rather than null. A key that repeats keeps
    // only its last state.
    Json& sounds = j["sounds"] = Json::object();
    for (const CSoundMng::KeyState& s : CSoundMng::Instance().States())
        sounds[s.key] = Json{{"playing", s.playing}, {"paused", s.paused}, {"volume", Number(s.volume)}};

    const Vec3 eye = CKivCamera::Instance().GetEye();
    j["camera"]["eye"] = Numbers({eye.x, eye.y, eye.z});

    // Set as an array first so that, with no current scene, the list is [] rather than null.
    // Objects are listed layer by layer, in the order GetObjects holds them.
    Json& objects = j["objects"] = Json::array();
    if (current)
        for (const auto& layer : current->GetObjects())
            for (const auto& entry : layer.second)
                objects.push_back(ObjectState(static_cast<const CKivPlane*>(entry.second)));

    // The captured output lines become a JSON array of strings, in the order given.
    j["stdout"] = stdoutLines;
    // The game's output may hold bytes that are not UTF-8: they become U+FFFD.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}
