// The world's software cursor: both pictures or neither.
#include <gtest/gtest.h>

#include <string>

#include "GlTestSupport.h"
#include "core/KivWorld.h"
#include "draw/KivPlane.h"

namespace {

TEST(Cursor, APictureThatFailsLeavesNoCursorAndALaterCallMaySucceed) {
    ASSERT_TRUE(kivtest::WorldReady()) << "no GL context (run under xvfb-run)";
    kivtest::TempDir dir;
    const std::string good = dir / "cursor.png", missing = dir / "missing.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(good, 8, 8, 0xFFFFFFFF));
    struct Case {
        std::string pressed, normal;
    };
    const Case cases[] = {{good, missing}, {missing, good}, {missing, missing}};
    CKivWorld& world = CKivWorld::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed + " / " + c.normal);
        EXPECT_FALSE(world.SetCursor(c.pressed, 15.0f, -15.0f, c.normal, 20.0f, -20.0f, 1.0f));
        EXPECT_EQ(nullptr, world.GetCursorPressed()) << "the pressed picture is freed with the failure";
        EXPECT_EQ(nullptr, world.GetCursorNormal());
        EXPECT_FALSE(world.IsCursorEnabled());
    }
    ASSERT_TRUE(world.SetCursor(good, 15.0f, -15.0f, good, 20.0f, -20.0f, 1.0f));
    ASSERT_NE(nullptr, world.GetCursorPressed());
    ASSERT_NE(nullptr, world.GetCursorNormal());
    EXPECT_TRUE(world.IsCursorEnabled());
    EXPECT_FALSE(world.GetCursorPressed()->IsShown());
    EXPECT_TRUE(world.GetCursorNormal()->IsShown());
}

}  // namespace
