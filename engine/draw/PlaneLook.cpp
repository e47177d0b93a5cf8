/*
 * Builds planes and animations from a PlaneLook: the picture comes from the scene's store or the
 * global one, and every other field is applied through the plane's setters.
 */
#include "draw/PlaneLook.h"

#include "draw/KivAnimation.h"
#include "draw/KivPlane.h"

void ApplyPlaneLook(CKivPlane& plane, const PlaneLook& look) {
    plane.SetBlend(look.blend);
    plane.SetTrackBounds(look.trackBounds);
    // A y of -1 makes SetScale uniform: a look scale of 2 gives (2, 2), and a negative one gives
    // (0, 0).
    plane.SetScale(look.scale, -1.0f);
    plane.SetFlipMode(look.flipMode);
    plane.SetAlpha(look.alpha);
    plane.SetShown(look.shown);
    plane.SetPosition(look.position);
}

CKivPlane* BuildPlane(const PlaneLook& look, CRootScene* scene) {
    auto* plane = new CKivPlane;
    if (scene)
        plane->SetSceneTexture(scene, look.picture, KIV_GL_CLAMP, KIV_GL_LINEAR, false);
    else
        plane->SetTexture(look.picture, KIV_GL_CLAMP, KIV_GL_LINEAR, false);
    ApplyPlaneLook(*plane, look);
    return plane;
}

CKivAnimation* BuildAnimation(const PlaneLook& look, CRootScene* scene, const std::vector<std::string>& pictures,
                              float frameDelay) {
    // One frame per picture path; the count is cast to int.
    auto* animation = new CKivAnimation(static_cast<int>(pictures.size()));
    animation->frameDelay = frameDelay;
    animation->LoadFrames(scene, pictures);
    ApplyPlaneLook(*animation, look);
    return animation;
}
