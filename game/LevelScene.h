#pragma once
// CLevelScene: the game every level plays. A crowd of look-alikes and one
// spy stand on the field; clicking the spy clears the level, clicking a
// look-alike or running out of time costs a life. A level subclass supplies
// its record, builds its own characters and shadows, and moves them.
#include <string>
#include <vector>

#include "GameScene.h"
#include "LevelRecord.h"
#include "core/KivTypes.h"

class CKivAnimation;
class CKivPlane;
class CKivText;

// One group of look-alikes: member i is registered as prefix + i, its shadow
// as shadowPrefix + i.
struct CrowdSet {
    std::string prefix;
    std::string shadowPrefix;
    int count = 0;
};

// A character's looks: one picture (a plane) or the frames of a looping
// animation, the seconds per frame, and the world scale.
struct Look {
    std::vector<std::string> pictures;
    float frameDelay = 0.5f;
    float scale = 0.5f;
};

class CLevelScene : public CGameScene {
public:
    explicit CLevelScene(LevelRecord record);

    void Init(CSceneWork* manager) final;
    void Update(CSceneWork* manager, float dt) final;
    void OnClick(int x, int y, int button) override;
    void OnMouseMove(int x, int y) override;

    const LevelRecord& GetRecord() const { return record; }
    const std::vector<CrowdSet>& GetCrowdSets() const { return crowdSets; }
    const std::string& GetSpyName() const { return spyName; }
    const std::string& GetSpyShadowName() const { return spyShadowName; }

protected:
    // The level's own objects, built after the title and the background.
    virtual void Build() = 0;
    // The level's motion rule, run every frame while lives remain.
    virtual void Move(float dt) = 0;

    // --- Building blocks for Build ---
    void SetSpy(const std::string& name, const std::string& shadowName);
    // A character at layer 0 (plane or animation by the look), at (0, 0, 0).
    CKivPlane* AddCharacter(const std::string& name, const Look& look);
    // A shadow at layer 3: the look flipped top to bottom at opacity 0.3.
    CKivPlane* AddShadow(const std::string& name, const Look& look);
    // A set's look-alikes at their bases and their shadows at base - 100 in y.
    void AddCrowd(const CrowdSet& set, const Look& look, const Look& shadowLook, const std::vector<Vec2>& bases);
    // The same with a look of its own for each member (the shadow wears it too).
    void AddCrowd(const CrowdSet& set, const std::vector<Look>& looks, const std::vector<Vec2>& bases);
    void AddSpy(const Look& look, const Look& shadowLook, Vec2 base);

    // --- Building blocks for Move ---
    CKivPlane* Plane(const std::string& key) const { return FindPlane(key); }
    void Place(const std::string& name, float x, float y) const;
    // Shadow directly under its owner: (owner x, owner y - 100).
    void PlaceShadowUnder(const std::string& shadow, const std::string& owner) const;
    std::string CrowdName(int set, int i) const { return crowdSets[set].prefix + std::to_string(i); }
    std::string ShadowName(int set, int i) const { return crowdSets[set].shadowPrefix + std::to_string(i); }
    // Every character's shadow directly under it (the still levels).
    void PlaceAllShadowsUnder() const;
    // A character `lift` units above its base; its shadow mirrors the hop
    // below the base (kMirrored) or stays at base - 100 (kFixed).
    enum class ShadowMode { kMirrored, kFixed };
    void PlaceBobbing(const std::string& name, const std::string& shadow, Vec2 base, float lift,
                      ShadowMode mode = ShadowMode::kMirrored) const;

private:
    CKivPlane* MakeCharacter(const Look& look);
    // A character at its base with its shadow at base - 100 in y.
    void AddStanding(const std::string& name, const std::string& shadowName, const Look& look, const Look& shadowLook,
                     Vec2 base);
    void AddCrowd(const CrowdSet& set, const std::vector<Look>& looks, const std::vector<Look>& shadowLooks,
                  const std::vector<Vec2>& bases);
    void SetPauseSetShown(bool shown);
    bool IsCharacter(const CKivPlane* plane) const;
    bool IsLookAlike(const CKivPlane* plane) const;
    void UpdateHoverMarker();

    LevelRecord record;
    std::vector<CrowdSet> crowdSets;
    std::string spyName;
    std::string spyShadowName;
    CKivText* title = nullptr;
    CKivPlane* clicked = nullptr;
    CKivPlane* hovered = nullptr;
    bool hoverSeen = false;
    bool wasAway = false;  // the window was out of focus or minimised last frame
};
