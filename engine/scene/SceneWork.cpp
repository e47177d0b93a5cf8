/*
 * Keeps the registered scenes, runs the current one and carries out requested switches inside
 * Update, optionally behind a full-screen rectangle that fades to a colour and back. A fade
 * request also starts decoding the next scene's pictures and sounds ahead. At the switch the old
 * scene exits while the texture recycler knows which files the next one uses. The next scene's
 * Init then runs, prefetching ends and the fade reverses.
 */
#include "scene/SceneWork.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/KivInput.h"
#include "core/KivWorld.h"
#include "draw/KivPlane.h"
#include "draw/PicturePrefetch.h"
#include "draw/TextureRecycler.h"
#include "platform/Files.h"
#include "platform/Heap.h"
#include "scene/RootScene.h"
#include "sound/DecodedSound.h"
#include "sound/KivSound.h"

namespace {
// Clamps to [0, 1] first, so an alpha at or past either end gives exactly 0 or 1; Update uses it
// only as the end test of a fade, while the rectangle gets the linear alpha.
float Smoothstep(float x) {
    x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
    return x * x * (3.0f - 2.0f * x);
}
}  // namespace

CSceneWork& CSceneWork::Instance() {
    static CSceneWork manager;
    return manager;
}

namespace {

// Case-insensitive, so "Title.PNG" counts; names shorter than four characters never match.
bool EndsWithPng(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// The files behind the scene's picture sources (resolved paths), each once.
std::vector<std::string> PictureFiles(const CRootScene& scene) {
    std::vector<std::string> files;
    auto add = [&](const std::string& file) {
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    };
    // A source naming a regular file is taken as it is; any other is listed, and only its direct
    // non-folder entries ending in .png are kept, in listing order.
    for (const std::string& source : scene.PictureSources()) {
        const std::string resolved = Platform::ResolvePath(source);
        if (Platform::IsRegularFile(resolved)) {
            add(resolved);
            continue;
        }
        for (const Platform::DirEntry& entry : Platform::ListDirectory(resolved))
            if (!entry.isDirectory && EndsWithPng(entry.name)) add(resolved + "/" + entry.name);
    }
    return files;
}

// Those of the next scene's files that the current scene's store does not
// hold: the ones it holds come back through the recycler at the switch. (A
// scene store does not look into the global store, so its files stay.)
std::vector<std::string> PicturesToDecodeAhead(const CRootScene& next, const CRootScene* current) {
    std::vector<std::string> files = PictureFiles(next);
    if (current) {
        const TextureStore& held = current->GetTextureStore();
        files.erase(std::remove_if(files.begin(), files.end(), [&](const std::string& f) { return held.HoldsFile(f); }),
                    files.end());
    }
    return files;
}

// The next scene's sound files that no sound opened so far was decoded from.
std::vector<std::string> SoundsToDecodeAhead(const CRootScene& next) {
    std::vector<std::string> files;
    for (const std::string& source : next.SoundSources()) {
        const std::string file = Platform::ResolvePath(source);
        if (!CKivSound::Instance().System().HoldsFile(file) &&
            std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    }
    return files;
}

void StopDecodingAhead() {
    PicturePrefetch::Instance().Stop();
    SoundPrefetch::Instance().Stop();
}

}  // namespace

CSceneWork::~CSceneWork() { Shutdown(); }

// Only an entered scene gets Exit. Every state field is reset and the fade rectangle deleted, so
// scenes can be registered again and GetFadePlane rebuilds the rectangle on demand.
void CSceneWork::Shutdown() {
    StopDecodingAhead();
    if (current && entered) current->Exit(this);
    for (CRootScene* scene : scenes) delete scene;
    scenes.clear();
    current = nullptr;
    entered = false;
    changePending = false;
    fading = false;
    fadeState = FadeState::kIdle;
    fadeTimer = fadeAlpha = 0.0f;
    nextName.clear();
    delete fadePlane;
    fadePlane = nullptr;
}

CKivPlane* CSceneWork::GetFadePlane() {
    // Built once, at the screen size of that moment: centred, covering the screen in screen space,
    // blended, transparent black.
    if (!fadePlane) {
        const ScreenRect& screen = CKivWorld::Instance().GetScreen();
        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        fadePlane = new CKivPlane(Vec2(w / 2.0f, h / 2.0f), Vec2(w, h));
        fadePlane->SetBlend(true);
        fadePlane->SetScreenSpace(true);
        fadePlane->SetColour(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return fadePlane;
}

int CSceneWork::Register(const std::string& key, CRootScene* scene) {
    // The first scene registered becomes current without being entered; the first Update runs its
    // Init.
    GetFadePlane();
    if (!scene) return 2;
    if (scenes.empty()) current = scene;
    if (Find(key)) return 1;
    scene->SetName(key);
    scenes.push_back(scene);
    return 0;
}

CRootScene* CSceneWork::Find(const std::string& key) const {
    for (CRootScene* scene : scenes)
        if (scene->GetName() == key) return scene;
    return nullptr;
}

// A request for a key nobody registered would leave the change pending forever
// and exit the current scene every frame; it is refused at once instead.
bool CSceneWork::RefuseUnknown(const std::string& key) const {
    if (Find(key)) return false;
    std::fprintf(stderr, "scene change refused: no scene is registered as \"%s\"\n", key.c_str());
    return true;
}

bool CSceneWork::ChangeScene(const std::string& key) {
    if (RefuseUnknown(key)) return false;
    changePending = true;
    nextName = key;
    return true;
}

bool CSceneWork::ChangeSceneWithFade(const std::string& key, float outStep, float inStep, Colour outColour,
                                     Colour inColour) {
    if (RefuseUnknown(key)) return false;
    changePending = true;
    fading = true;
    nextName = key;
    fadeState = FadeState::kFadingOut;
    fadeAlpha = 0.0f;
    fadeTimer = 0.0f;
    fadeOutStep = outStep;
    fadeInStep = inStep;
    outColour.a = fadeAlpha;
    fadeOutColour = outColour;
    fadeInColour = inColour;
    GetFadePlane()->SetColour(fadeOutColour);
    // Find cannot return null here, since RefuseUnknown has just passed; the current scene's store
    // counts only once it is entered.
    const CRootScene& next = *Find(key);
    PicturePrefetch::Instance().Start(PicturesToDecodeAhead(next, entered ? current : nullptr));
    SoundPrefetch::Instance().Start(SoundsToDecodeAhead(next));
    return true;
}

void CSceneWork::Update(float dt) {
    if (fadePlane && fading) {
        // Example: with outStep 0.05 and 16 ms frames, the timer passes 0.05 on the fourth frame
        // (0.064), alpha rises by 0.1 and the timer restarts at 0.016, so later steps come every
        // third frame; about ten steps cover the fade.
        if (fadeState == FadeState::kFadingOut) {
            fadeTimer += dt;
            if (fadeTimer > fadeOutStep) {
                fadeAlpha += 0.1f;
                // The step that reaches alpha 1 sets no alpha on the rectangle; it ends the
                // fade-out, and the switch below runs in this same Update.
                if (Smoothstep(fadeAlpha) == 1.0f) {
                    fadeState = FadeState::kIdle;
                } else {
                    fadeTimer = dt;  // the triggering frame starts the next period
                    fadePlane->SetAlpha(fadeAlpha);
                }
            }
        } else if (fadeState == FadeState::kFadingIn) {
            fadeTimer += dt;
            if (fadeTimer > fadeInStep) {
                fadeAlpha -= 0.1f;
                if (Smoothstep(fadeAlpha) == 0.0f) {
                    fadeState = FadeState::kIdle;
                    fadeTimer = 0.0f;
                    fadeAlpha = 0.0f;
                    fading = false;
                } else {
                    fadeTimer = dt;
                    fadePlane->SetAlpha(fadeAlpha);
                }
            }
        }
        CKivInput::Instance().ResetKeys();
    }

    if (changePending && fadeState == FadeState::kIdle) {
        CRootScene* next = Find(nextName);
        if (entered && current) {
            // The old scene's pictures wait for the next only where it uses them.
            TextureRecycler& recycler = TextureRecycler::Instance();
            if (next) recycler.KeepOnly(PictureFiles(*next));
            current->Exit(this);
            recycler.KeepAll();
        }
        if (!next) {
            // Only reachable if the scene list changed after the request.
            changePending = false;
            return;
        }
        current = next;
        entered = true;
        current->Init(this);
        StopDecodingAhead();
        Platform::ReturnFreeHeap();
        if (fading) {
            // The fade-in starts from the alpha the fade-out reached (about 1), in the in colour,
            // so the new scene appears from under a full cover.
            fadeState = FadeState::kFadingIn;
            fadeInColour.a = fadeAlpha;
            fadePlane->SetColour(fadeInColour);
        }
        CKivInput::Instance().ResetKeys();
        CKivWorld::Instance().OnSceneEntered();
        changePending = false;
    }
    if (!current) return;
    // Reached only by the first scene registered, which never went through the switch above; after
    // a switch entered is already true, so Init runs once.
    if (!entered) {
        current->Init(this);
        entered = true;
    }
    current->Update(this, dt);
}

void CSceneWork::Draw() {
    if (!current) return;
    current->Draw(this);
    // Drawn last, over the whole scene.
    if (fading && fadePlane) fadePlane->Draw();
}
