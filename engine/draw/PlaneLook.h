#pragma once
// PlaneLook: what a scene object looks like when it is built (its picture,
// place, size, fade and the flags every scene sets), and the functions that
// build a plane or an animation wearing it in one call. The built object
// belongs to the caller until it is handed to a scene's registry.
#include <string>
#include <utility>
#include <vector>

#include "core/KivTypes.h"
#include "draw/KivPlane.h"

class CKivAnimation;
class CRootScene;

struct PlaneLook {
    PlaneLook() = default;
    PlaneLook(std::string picturePath, Vec3 at, float uniformScale = 1.0f)
        : picture(std::move(picturePath)), position(at), scale(uniformScale) {}

    std::string picture;  // the plane's picture; unused for an animation
    Vec3 position;        // world units
    float scale = 1.0f;   // uniform
    float alpha = 1.0f;
    FlipMode flipMode = FlipMode::kAsLoaded;
    bool blend = true;
    bool trackBounds = true;  // bounds follow every move (picking and the view test use them)
    bool shown = true;
};

// Gives the plane everything in the look except the picture.
void ApplyPlaneLook(CKivPlane& plane, const PlaneLook& look);

// A new plane wearing the look, its picture (clamped, linear) from the scene's
// store, or from the global store when scene is null. A picture that cannot be
// loaded is reported by the store and leaves the plane untextured.
CKivPlane* BuildPlane(const PlaneLook& look, CRootScene* scene);

// A new animation of one frame per picture, from the scene's store, stepping
// every frameDelay seconds and wearing the look; not yet playing. When the
// pictures cannot all be loaded the frames are released and the scene's
// registry refuses the animation.
CKivAnimation* BuildAnimation(const PlaneLook& look, CRootScene* scene, const std::vector<std::string>& pictures,
                              float frameDelay);
