// The body side of CKivPlane. Without a physics world every operation here
// does nothing; the physics module fills these in.
#include "draw/KivPlane.h"

bool CKivPlane::CreateBody(bool enable, const KivBodySettings*, CKivPlane*, int, b2JointDef*, Vec2, Vec2) {
    UpdateBounds();
    hasBody = enable;
    return false;
}

bool CKivPlane::DestroyBody() { return false; }
void CKivPlane::SetBodySettings(const KivBodySettings*) {}
void CKivPlane::PushBodyTransform() {}
void CKivPlane::PushBodyBoxSize() {}
bool CKivPlane::PushBodyVelocityX(float) { return false; }
bool CKivPlane::PushBodyVelocityY(float) { return false; }
void CKivPlane::FollowBody() {}
