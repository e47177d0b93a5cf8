#include "scene/RootScene.h"

#include <algorithm>
#include <cstring>

#include "core/KivUtils.h"
#include "core/KivWorld.h"
#include "draw/GlState.h"
#include "draw/KivAnimation.h"
#include "draw/KivCamera.h"
#include "draw/KivFrustum.h"
#include "draw/KivPlane.h"
#include "draw/QuadBatch.h"
#include "physics/KivPhysicRoot.h"

namespace {

bool IsType(const CKivObject* object, const char* type) {
    return std::strcmp(static_cast<const CKivPlane*>(object)->GetTypeName(), type) == 0;
}
bool IsAnimationLike(const CKivObject* o) { return IsType(o, "CKivAnimation") || IsType(o, "CKivNumber"); }

// Releases an animation's or number's frames before it is deleted.
void DeleteObject(CKivObject* object) {
    if (IsAnimationLike(object)) {
        auto* animation = static_cast<CKivAnimation*>(object);
        animation->ReleaseFrames();
        animation->DestroyBody();
    }
    delete object;
}

}  // namespace

CRootScene::~CRootScene() { ReleaseAll(); }

CKivObject* CRootScene::AddObject(int layer, const std::string& key, CKivObject* object) {
    if (!object) return nullptr;
    auto* plane = static_cast<CKivPlane*>(object);
    // The kinds a scene holds. "CKivPhysic" and "CKivParticle" have no class in
    // this engine (nothing creates them); they stay on the list so that such an
    // object, if one is ever added, is owned like the others.
    const bool known = IsType(object, "CKivText") || IsType(object, "CKivPlane") || IsType(object, "CKivPhysic") ||
                       IsType(object, "CKivParticle") || IsAnimationLike(object);
    if (!known) return object;  // unknown kinds stay with the caller

    if (IsAnimationLike(object) && !static_cast<CKivAnimation*>(object)->IsLoaded()) {
        DeleteObject(object);
        return nullptr;
    }
    if (FindObject(key)) {
        DeleteObject(object);
        return nullptr;
    }
    plane->SetName(key);
    plane->SetLayer(layer);
    if (!IsType(object, "CKivText") && !IsType(object, "CKivPhysic")) plane->UpdateBounds();
    objects[layer][key] = object;
    byKey[key] = object;
    return object;
}

CKivObject* CRootScene::AddNumberedObject(int layer, int number, const std::string& key, CKivObject* object) {
    if (object) static_cast<CKivPlane*>(object)->SetNumber(number);
    return AddObject(layer, ToString(number) + key, object);
}

CKivObject* CRootScene::FindObject(const std::string& key) const {
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->second;
}

CKivObject* CRootScene::FindNumberedObject(int number, const std::string& key) const {
    return FindObject(ToString(number) + key);
}

CKivPlane* CRootScene::FindPlane(const std::string& key) const { return static_cast<CKivPlane*>(FindObject(key)); }

size_t CRootScene::ObjectCount() const {
    size_t n = 0;
    for (const auto& layer : objects) n += layer.second.size();
    return n;
}

void CRootScene::Update(CSceneWork*, float seconds) {
    const CKivFrustum& frustum = CKivCamera::Instance().GetFrustum();
    for (auto& layer : objects) {
        for (auto& entry : layer.second) {
            auto* plane = static_cast<CKivPlane*>(entry.second);
            if (plane->IsViewTested()) {
                // A corner inside is not enough to ask: a background a little
                // larger than the view has every corner outside it.
                const BoundQuad b = plane->GetBounds();
                plane->SetInView(frustum.MayContainQuad(b.corner));
            }
            const bool visible = plane->IsShown() && plane->IsInView();
            if (IsType(plane, "CKivNumber") ? visible : (plane->HasBody() || visible)) plane->Update(seconds);
        }
    }
}

void CRootScene::Draw(CSceneWork*) {
    GlState::BeginPass(DepthTestMatters());
    for (auto layer = objects.rbegin(); layer != objects.rend(); ++layer) {
        for (auto& entry : layer->second) {
            CKivObject* object = entry.second;
            if (object->IsShown() && object->IsInView()) object->Draw();
        }
    }
    QuadBatch::Flush();
    GlState::EndPass();
}

bool CRootScene::DepthTestMatters() const {
    // The depth buffer is read after the scene by the world's debug drawing,
    // and may be written before it by the world's own objects.
    const CKivWorld& world = CKivWorld::Instance();
    const CKivPhysicRoot* physics = world.GetPhysics();
    if (world.IsDebugDraw() || (physics && physics->HasOverlay())) return true;
    float z = 0.0f;
    for (const auto& layer : world.GetLayerObjects())
        for (const CKivObject* object : layer.second)
            if (object->IsShown() &&
                static_cast<const CKivPlane*>(object)->GetDepthUse(&z) != CKivPlane::DepthUse::None)
                return true;
    // Looking straight down -z, every plane facing the camera has one depth,
    // nearer for a larger z. Drawn in order of rising z, each plane is at
    // least as near as everything under it and passes the less-or-equal test
    // wherever it lands: the test changes no pixel.
    const Vec3 direction = CKivCamera::Instance().GetDirection();
    if (direction.x != 0.0f || direction.y != 0.0f || direction.z >= 0.0f) return true;
    bool any = false;
    float nearest = 0.0f;
    for (auto layer = objects.rbegin(); layer != objects.rend(); ++layer) {
        for (const auto& entry : layer->second) {
            const auto* plane = static_cast<const CKivPlane*>(entry.second);
            if (!plane->IsShown() || !plane->IsInView()) continue;
            const CKivPlane::DepthUse use = plane->GetDepthUse(&z);
            if (use == CKivPlane::DepthUse::None) continue;
            if (use == CKivPlane::DepthUse::Any || (any && z < nearest)) return true;
            nearest = any ? std::max(nearest, z) : z;
            any = true;
        }
    }
    return false;
}

CKivPlane* CRootScene::Pick(int x, int y, int layer) const {
    const PickRay ray = CKivCamera::Instance().MakePickRay(x, y);
    CKivPlane* best = nullptr;
    auto consider = [&](const std::map<std::string, CKivObject*>& members) {
        for (const auto& entry : members) {
            auto* plane = static_cast<CKivPlane*>(entry.second);
            if (IsType(plane, "CKivText") || IsType(plane, "CKivNumber") || !plane->IsShown()) continue;
            const BoundQuad b = plane->GetBounds();
            if (!ray.HitsBox(b.corner[1], b.corner[2])) continue;
            // The nearest plane wins; among equals the one collected last.
            if (!best || best->GetPosition().z <= plane->GetPosition().z) best = plane;
        }
    };
    if (layer == -1) {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) consider(it->second);
    } else {
        auto it = objects.find(layer);
        if (it == objects.end()) return nullptr;
        consider(it->second);
    }
    return best;
}

void CRootScene::ReleaseAll() {
    for (auto& layer : objects)
        for (auto& entry : layer.second) DeleteObject(entry.second);
    objects.clear();
    byKey.clear();
    windows.clear();
    windowsKind0.clear();
    windowsKind1.clear();
    activeWindow = nullptr;
    captureControl = nullptr;
    ReleaseSceneTextures();
}

void CRootScene::PressActiveWindow(int, int) {
    // The first kind-1 window under the pointer takes the press; the game makes none.
    activeWindow = nullptr;
}

int CRootScene::LoadSceneTexture(const std::string& path, int wrap, int filter, int* halfWidth, int* halfHeight,
                                 bool quiet) {
    return textures.Load(path, wrap, filter, halfWidth, halfHeight, quiet);
}

void CRootScene::ReleaseSceneTextures() { textures.ReleaseAll(); }
