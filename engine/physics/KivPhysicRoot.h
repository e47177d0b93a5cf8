#pragma once
// CKivPhysicRoot: the engine's optional rigid-body world (Box2D), created
// only on request (CKivWorld::CreatePhysics) and alive until engine shutdown.
// It owns the b2World and with it every body and joint: a static ground body
// at the origin, the planes' bodies (CKivPlane::CreateBody), the mouse joint
// of a grab and the last bomb. All positions are world units (Box2D metres),
// times seconds. Main thread only; nothing here may run inside a step.
#include <box2d/box2d.h>

#include "physics/ContactPointRecord.h"
#include "physics/KivPhysicDebug.h"
#include "physics/PhysicsSettings.h"

class CKivPhysicRoot : public b2ContactListener {
public:
    static constexpr int kMaxContactPoints = 2048;  // recorded per step; the rest are dropped

    CKivPhysicRoot(float gravityX, float gravityY);
    // Deletes the world with all its bodies and joints; planes still tied to a
    // body are told their body is gone.
    ~CKivPhysicRoot() override;
    CKivPhysicRoot(const CKivPhysicRoot&) = delete;
    CKivPhysicRoot& operator=(const CKivPhysicRoot&) = delete;

    // --- Contact callbacks (Box2D, during a step) ---
    void BeginContact(b2Contact*) override {}
    void EndContact(b2Contact*) override {}
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;  // records points
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    // --- Hooks ---
    // One step as the settings say, then the requested statistics and contact
    // points are drawn (needs a GL context when showContactPoints is on).
    virtual void StepWorld(PhysicsSettings* settings);
    virtual void OnKeyDown(unsigned char) {}
    // Starts dragging the dynamic body under `p` with a mouse joint; nothing
    // when a drag runs already (only the mouse point moves) or no dynamic body is there.
    virtual void GrabAt(const b2Vec2& p);
    // Ends the drag, if any, and fires an aimed bomb, if any, towards `p`.
    virtual void ReleaseGrab(const b2Vec2& p);
    virtual void OnJointDestroyed(b2Joint*) {}  // a joint other than the mouse joint died with its body
    virtual void OnKeyUp(unsigned char) {}

    // --- Mouse and bombs ---
    void MoveGrab(const b2Vec2& p);       // drag target follows the mouse
    void BeginBombAim(const b2Vec2& p);   // remembers the spawn point unless a drag runs
    void FinishBombAim(const b2Vec2& p);  // launches at 30 x (spawn - p) units per second
    void DropRandomBomb();                // from (random -15..15, 30), aimed back through the origin
    // Replaces the last bomb by a bullet ball (radius 0.3, density 20) at `position`.
    void LaunchBombAt(const b2Vec2& position, const b2Vec2& velocity);

    // --- Engine frame ---
    // The engine's per-frame step: shapes and joints shown, 1/60 s, 8 and 8 iterations.
    void StepFrame();
    // Mouse-joint and aim overlay, then the world's debug drawing; nothing
    // while drawing is switched off. The engine's frame draws a world that
    // exists, with the shapes and joints its step asks for, so drawing is on
    // by default; the switch only hides it.
    void DrawOverlay();
    void SetDrawEnabled(bool value) { drawEnabled = value; }
    bool IsDrawEnabled() const { return drawEnabled; }
    // True when DrawOverlay would draw anything (drawing on, and a body, joint
    // or aim line to show).
    bool HasOverlay() const;

    // --- State ---
    b2World* GetWorld() const { return world; }
    b2Body* GetGroundBody() const { return groundBody; }
    b2MouseJoint* GetMouseJoint() const { return mouseJoint; }
    b2Body* GetBomb() const { return bomb; }
    bool IsBombSpawning() const { return bombSpawning; }
    b2Vec2 GetBombSpawnPoint() const { return bombSpawnPoint; }
    b2Vec2 GetMouseWorldPoint() const { return mouseWorldPoint; }
    int GetPointCount() const { return pointCount; }
    const ContactPointRecord& GetContactPoint(int index) const { return points[index]; }  // 0 <= index < count
    int GetStepCount() const { return stepCount; }
    int GetTextLine() const { return textLine; }
    CKivPhysicDebug& GetDebugDraw() { return debugDraw; }

private:
    // Hears from Box2D when a joint dies with one of its bodies.
    class DestructionListener : public b2DestructionListener {
    public:
        explicit DestructionListener(CKivPhysicRoot* owner) : root(owner) {}
        void SayGoodbye(b2Joint* joint) override;
        void SayGoodbye(b2Fixture*) override {}

    private:
        CKivPhysicRoot* root;
    };

    void StepWith(float timeStep, int velocityIterations, int positionIterations);
    void DrawRecordedPoints(const PhysicsSettings& settings);

    b2Body* groundBody = nullptr;
    ContactPointRecord points[kMaxContactPoints];
    int pointCount = 0;
    DestructionListener destructionListener{this};
    CKivPhysicDebug debugDraw;
    b2World* world = nullptr;
    b2Body* bomb = nullptr;
    int textLine = 30;  // window pixels of the next overlay line
    b2MouseJoint* mouseJoint = nullptr;
    b2Vec2 bombSpawnPoint{0.0f, 0.0f};
    bool bombSpawning = false;
    b2Vec2 mouseWorldPoint{0.0f, 0.0f};
    int stepCount = 0;
    bool drawEnabled = true;
};
