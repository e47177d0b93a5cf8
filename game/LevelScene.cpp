/*
 * Runs every level's play: Init resets the shared CMng state, builds the framework, title and
 * background, calls the subclass's Build and records the level in the progress file. Update then
 * handles pausing on leaving the window, the countdown, the title fade, the hover and hint
 * markers, hiding characters while paused and the switch after a clear, and calls the subclass's
 * Move while lives remain. OnClick compares the clicked object with the spy and crowd names to
 * clear the level, cost a life or spend a hint. The building blocks register characters and
 * shadows under names built from the crowd sets, which IsLookAlike, SetPauseSetShown and the Place
 * helpers look up again by name.
 */
#include "LevelScene.h"

#include <cstdio>

#include "LevelFramework.h"
#include "LevelProgress.h"
#include "Mng.h"
#include "core/KivWorld.h"
#include "draw/KivAnimation.h"
#include "draw/KivCamera.h"
#include "draw/KivNumber.h"
#include "draw/KivPlane.h"
#include "draw/PlaneLook.h"
#include "sound/SoundMng.h"
#include "text/KivText.h"

CLevelScene::CLevelScene(LevelRecord levelRecord) : record(std::move(levelRecord)) {}

void CLevelScene::Init(CSceneWork*) {
    wasAway = false;
    CMng& mng = CMng::Instance();
    mng.titleTimer = 0.0f;
    mng.titleAlpha = 1.0f;
    mng.cleared = false;
    mng.leaving = false;
    // Objects of an earlier visit are gone; so is anything the mouse pointed at.
    clicked = nullptr;
    hovered = nullptr;
    crowdSets.clear();
    spyName.clear();
    spyShadowName.clear();

    InitPause(mng, this);
    InitFramework(mng, this);
    mng.secondsLeft = record.timeLimit;
    mng.hintActive = false;
    // The countdown display starts at the level's time limit, but only if the framework created
    // one.
    if (mng.framework.countdown) mng.framework.countdown->SetValue(mng.secondsLeft);

    auto* text = new CKivText("365키스키스", record.title, 0, 5);
    text->SetPosition(record.titleX, 280.0f);
    text->SetScale(1.5f, -1.0f);
    text->SetShown(true);
    // The pointer is kept so that Update can fade the title out.
    title = static_cast<CKivText*>(AddObject(-10, "테스트", text));

    PlaneLook background("Data/Image/Game/bg.png", Vec3(0.0f, 0.0f, -20.0f));
    AddObject(10, "BG", BuildPlane(background, this));

    // Build runs after the spy names were cleared, so it must call SetSpy before AddSpy, which
    // registers under the stored names.
    Build();

    CSoundMng::Instance().PlayMusic("Main");
    // Only a larger level number is written: with 3 in the file, entering level 5 stores and
    // returns 5, while entering level 2 keeps and returns 3.
    mng.highestLevel = RaiseLevelProgress(record.number);
}

void CLevelScene::Update(CSceneWork* manager, float dt) {
    CMng& mng = CMng::Instance();
    // A player who leaves the window finds the level paused on return, as if
    // they had pressed the pause button on the way out.
    const bool away = CKivWorld::Instance().IsAway();
    // Only the change into the away state pauses, so the pause is applied once per departure
    // rather than on every frame away.
    if (away && !wasAway) PauseAsButton(mng);
    wasAway = away;
    UpdateFramework(mng, dt);
    // The countdown stops while paused and once the level is cleared and leaving.
    if (!mng.paused && !mng.leaving) TickCountdown(mng, record.resetFactor, dt);

    mng.titleTimer += dt;
    // After 1.5 s the title loses 0.01 alpha per update, reaching 0 a hundred updates later.
    if (mng.titleTimer > 1.5f) {
        mng.titleAlpha -= 0.01f;
        if (title) title->SetAlpha(mng.titleAlpha);
    }
    // The marker follows the mouse only once something has been hovered at least once.
    if (hoverSeen) UpdateHoverMarker();
    // Hides the pause set while paused and shows it again on every other frame.
    SetPauseSetShown(!mng.paused);
    if (mng.wrongPending) ShowWrong(mng);

    LevelFramework& f = mng.framework;
    if (mng.hintActive) {
        // While a hint is active the marker is kept 100 units above the spy on every frame.
        if (CKivPlane* spy = Plane(spyName); spy && f.marker) {
            f.marker->SetShown(true);
            f.marker->SetPosition(spy->GetPosition().x, spy->GetPosition().y + 100.0f);
        }
        if (!f.hintIconDone) {
            // hints has already been decremented, so this notifies the icon of the hint just
            // spent: with 3 hints, one click leaves 2 and finishes icon 2; hintIconDone limits it
            // to once per hint.
            if (mng.hints >= 0 && mng.hints < 3 && f.hintIcons[mng.hints]) f.hintIcons[mng.hints]->NotifyFinished();
            f.hintIconDone = true;
        }
    }
    // A clear is acted on only when not paused; leaving then freezes the countdown and makes
    // further clicks free.
    if (!mng.paused && mng.cleared) {
        mng.leaving = true;
        AdvanceAfterClear(mng, record.nextKey, dt);
    }
    // With no lives left the characters stop moving.
    if (mng.lives > 0) Move(dt);
    CKivCamera::Instance().SetPosition(0.0f, 0.0f, 500.0f);
    CRootScene::Update(manager, dt);
}

void CLevelScene::OnMouseMove(int x, int y) {
    hovered = Pick(x, y, -1);
    if (hovered) hoverSeen = true;
}

void CLevelScene::OnClick(int x, int y, int button) {
    // The world point is printed for any button, before the pick.
    if (record.printsClicks) {
        const Vec2 world = CKivCamera::Instance().ScreenToWorld(x, y);
        std::printf("%f, %f\n", world.x, world.y);
    }
    clicked = Pick(x, y, -1);
    if (button != 0 || !clicked) return;
    CMng& mng = CMng::Instance();
    // Once the spy is found the level is won: further character and hint
    // clicks must not cost anything during the switch to the next level.
    const bool won = mng.cleared || mng.leaving;
    if (!mng.paused && !won) {
        if (clicked->GetName() == spyName) {
            CSoundMng::Instance().Play("Right", false, 1.0f);
            mng.cleared = true;
        } else if (IsLookAlike(clicked)) {
            CSoundMng::Instance().Play("Wrong", false, 1.0f);
            // The countdown jumps to wrongClickTime only when LoseLife returns true and the level
            // defines such a time.
            if (LoseLife(mng) && record.wrongClickTime != kNoWrongClickTime) mng.secondsLeft = record.wrongClickTime;
        }
        // Checking cleared keeps the spy click that just won from also spending a hint.
        if (!mng.cleared && clicked->GetName() == "HintButton" && mng.hints > 0) {
            mng.hints -= 1;
            mng.hintActive = true;
            mng.framework.hintIconDone = false;
        }
    }
    // Pause handling sees every left click on an object, even while paused or after the win.
    HandlePauseClick(mng, clicked);
}

void CLevelScene::UpdateHoverMarker() {
    CMng& mng = CMng::Instance();
    LevelFramework& f = mng.framework;
    // While paused, or over the pause button, the marker is left where it is.
    if (mng.paused || (hovered && hovered == mng.pause.button)) return;
    f.markerHeld = true;
    if (hovered && IsCharacter(hovered) && f.marker) {
        f.marker->SetShown(true);
        f.marker->SetPosition(hovered->GetPosition().x, hovered->GetPosition().y + 100.0f);
    }
    // markerHeld stays true only while something other than the marker is under the mouse.
    if (!hovered || hovered == f.marker) f.markerHeld = false;
}

bool CLevelScene::IsLookAlike(const CKivPlane* plane) const {
    for (size_t s = 0; s < crowdSets.size(); ++s)
        for (int i = 0; i < crowdSets[s].count; ++i)
            if (plane == FindPlane(CrowdName(static_cast<int>(s), i))) return true;
    return false;
}

bool CLevelScene::IsCharacter(const CKivPlane* plane) const {
    // The null check keeps a missing spy lookup from matching a null plane.
    return IsLookAlike(plane) || (plane && plane == FindPlane(spyName));
}

// kCrowdAndSpy hides the crowd and the spy, kCrowdCrowdShadowsAndSpy adds the crowd's shadows, and
// kCrowdSpyAndAllShadows adds the spy's shadow too; names with no registered plane are skipped.
void CLevelScene::SetPauseSetShown(bool shown) {
    auto set = [this, shown](const std::string& key) {
        if (CKivPlane* p = FindPlane(key)) p->SetShown(shown);
    };
    for (size_t s = 0; s < crowdSets.size(); ++s) {
        for (int i = 0; i < crowdSets[s].count; ++i) {
            set(CrowdName(static_cast<int>(s), i));
            if (record.pauseSet != PauseSet::kCrowdAndSpy) set(ShadowName(static_cast<int>(s), i));
        }
    }
    set(spyName);
    if (record.pauseSet == PauseSet::kCrowdSpyAndAllShadows) set(spyShadowName);
}

// --- Building blocks ---

void CLevelScene::SetSpy(const std::string& key, const std::string& shadowName) {
    spyName = key;
    spyShadowName = shadowName;
}

CKivPlane* CLevelScene::MakeCharacter(const Look& look) {
    PlaneLook planeLook;
    planeLook.scale = look.scale;
    // Exactly one picture gives a still plane; other counts build an animation that loops.
    if (look.pictures.size() == 1) {
        planeLook.picture = look.pictures[0];
        return BuildPlane(planeLook, this);
    }
    CKivAnimation* animation = BuildAnimation(planeLook, this, look.pictures, look.frameDelay);
    animation->Play(PlayMode::kLoop, EndAction::kKeepGoing);
    return animation;
}

CKivPlane* CLevelScene::AddCharacter(const std::string& key, const Look& look) {
    return static_cast<CKivPlane*>(AddObject(0, key, MakeCharacter(look)));
}

CKivPlane* CLevelScene::AddShadow(const std::string& key, const Look& look) {
    CKivPlane* shadow = MakeCharacter(look);
    shadow->SetAlpha(0.3f);
    shadow->SetFlipMode(FlipMode::kMirrorY);
    return static_cast<CKivPlane*>(AddObject(3, key, shadow));
}

void CLevelScene::AddStanding(const std::string& key, const std::string& shadowName, const Look& look,
                              const Look& shadowLook, Vec2 base) {
    if (CKivPlane* c = AddCharacter(key, look)) c->SetPosition(base.x, base.y);
    if (CKivPlane* s = AddShadow(shadowName, shadowLook)) s->SetPosition(base.x, base.y - 100.0f);
}

void CLevelScene::AddCrowd(const CrowdSet& set, const Look& look, const Look& shadowLook,
                           const std::vector<Vec2>& bases) {
    // The single look and shadow look are repeated once for each of the set's members.
    AddCrowd(set, std::vector<Look>(set.count, look), std::vector<Look>(set.count, shadowLook), bases);
}

void CLevelScene::AddCrowd(const CrowdSet& set, const std::vector<Look>& looks, const std::vector<Vec2>& bases) {
    AddCrowd(set, looks, looks, bases);
}

void CLevelScene::AddCrowd(const CrowdSet& set, const std::vector<Look>& looks, const std::vector<Look>& shadowLooks,
                           const std::vector<Vec2>& bases) {
    // The set is stored first, so the names of its members use its index, size minus one.
    crowdSets.push_back(set);
    // Members are built up to the smaller of count and the number of looks; a member without a
    // base stands at Vec2().
    for (int i = 0; i < set.count && i < static_cast<int>(looks.size()); ++i) {
        const Vec2 base = i < static_cast<int>(bases.size()) ? bases[i] : Vec2();
        AddStanding(CrowdName(static_cast<int>(crowdSets.size()) - 1, i),
                    ShadowName(static_cast<int>(crowdSets.size()) - 1, i), looks[i], shadowLooks[i], base);
    }
}

void CLevelScene::AddSpy(const Look& look, const Look& shadowLook, Vec2 base) {
    AddStanding(spyName, spyShadowName, look, shadowLook, base);
}

void CLevelScene::Place(const std::string& key, float x, float y) const {
    if (CKivPlane* p = FindPlane(key)) p->SetPosition(x, y);
}

void CLevelScene::PlaceShadowUnder(const std::string& shadow, const std::string& owner) const {
    CKivPlane* o = FindPlane(owner);
    // Nothing moves when the owner has no plane.
    if (o) Place(shadow, o->GetPosition().x, o->GetPosition().y - 100.0f);
}

void CLevelScene::PlaceAllShadowsUnder() const {
    for (size_t s = 0; s < crowdSets.size(); ++s)
        for (int i = 0; i < crowdSets[s].count; ++i)
            PlaceShadowUnder(ShadowName(static_cast<int>(s), i), CrowdName(static_cast<int>(s), i));
    PlaceShadowUnder(spyShadowName, spyName);
}

void CLevelScene::PlaceBobbing(const std::string& key, const std::string& shadow, Vec2 base, float lift,
                               ShadowMode mode) const {
    Place(key, base.x, base.y + lift);
    // With base (10, 0) and lift 20 the character stands at y 20, and the shadow at y -120 when
    // mirrored or y -100 when fixed.
    Place(shadow, base.x, base.y - 100.0f - (mode == ShadowMode::kMirrored ? lift : 0.0f));
}
