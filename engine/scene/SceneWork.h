#pragma once
// CSceneWork: owns every scene under its key (in registration order), runs one
// of them at a time and switches on request, at once or through a fade to a
// colour and back. The engine calls Update and Draw once per frame; scenes
// may request changes from anywhere, the switch is always carried out by the
// next Update.
#include <string>
#include <vector>

#include "core/KivTypes.h"

class CRootScene;
class CKivPlane;

// The fade's phase: fading out, fading in, or no step running (the pending
// switch is due, or all is still).
enum class FadeState : int { kFadingOut = 0, kFadingIn = 10, kIdle = 11 };

class CSceneWorkMng {
public:
    CSceneWorkMng() = default;
    explicit CSceneWorkMng(int flagsValue) : flags(flagsValue) {}
    virtual ~CSceneWorkMng() = default;
    virtual void Update(float seconds) = 0;
    virtual void Draw() = 0;

protected:
    int flags = 0;
};

class CSceneWork : public CSceneWorkMng {
public:
    static CSceneWork& Instance();
    ~CSceneWork() override;

    // 0 registered; 1 duplicate key (caller keeps the scene); 2 null scene.
    int Register(const std::string& key, CRootScene* scene);
    // Refused (false, nothing changes) when no scene has the key.
    bool ChangeScene(const std::string& key);
    // Fade out to `outColour` in 0.1 steps every `outStep` seconds, switch, fade
    // back in from `inColour`. The rectangle starts from `outColour` at alpha 0.
    bool ChangeSceneWithFade(const std::string& key, float outStep, float inStep, Colour outColour, Colour inColour);

    CRootScene* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    int Count() const { return static_cast<int>(scenes.size()); }
    CRootScene* GetCurrent() const { return current; }
    bool IsFading() const { return fading; }
    bool IsEntered() const { return entered; }
    bool IsChangePending() const { return changePending; }
    FadeState GetFadeState() const { return fadeState; }
    float GetFadeAlpha() const { return fadeAlpha; }
    const std::string& GetNextName() const { return nextName; }
    CKivPlane* GetFadePlane();

    void Update(float seconds) override;
    void Draw() override;

    // Exits the current scene and deletes every scene (engine shutdown and tests).
    void Shutdown();

private:
    CSceneWork() = default;
    bool RefuseUnknown(const std::string& key) const;

    CRootScene* current = nullptr;
    std::vector<CRootScene*> scenes;
    bool entered = false;
    bool changePending = false;
    std::string nextName;
    bool fading = false;
    FadeState fadeState = FadeState::kIdle;
    float fadeTimer = 0.0f;
    float fadeOutStep = 0.0f;
    float fadeInStep = 0.0f;
    float fadeAlpha = 0.0f;
    Colour fadeOutColour{1, 1, 1, 1};
    Colour fadeInColour{1, 1, 1, 1};
    CKivPlane* fadePlane = nullptr;
};
