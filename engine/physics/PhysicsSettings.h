#pragma once
// PhysicsSettings: what CKivPhysicRoot::StepWorld runs with. Flags are ints,
// on when non-zero unless stated otherwise.
struct PhysicsSettings {
    float frequency = 60.0f;  // steps per second; 0 or less freezes the world
    int velocityIterations = 8;
    int positionIterations = 3;
    int showShapes = 1;
    int showJoints = 1;
    int showBoxes = 0;           // fat AABBs
    int showPairs = 0;           // broad-phase pairs
    int showContactPoints = 0;   // recorded points, drawn after the step
    int showContactNormals = 0;  // only exactly 1 draws the normals
    int showContactForces = 0;   // not read by the step
    int showFrictionForces = 0;  // not read by the step
    int showCentres = 0;         // centre-of-mass frames
    int showStats = 0;
    int warmStarting = 1;         // on when > 0
    int continuousCollision = 1;  // on when > 0
    int paused = 0;
    int singleStep = 0;  // with paused: run one step, then cleared
};
