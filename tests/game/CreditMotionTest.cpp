// The two caption motions of the credits, one update at a time.
#include <gtest/gtest.h>

#include "Credit.h"
#include "draw/KivPlane.h"

TEST(CreditMotion, EaseApproachesFromTheRightAndNeverPasses) {
    struct Case {
        float start;
        float target;
        float afterOne;  // x after one update (a twentieth of the way)
    };
    const Case cases[] = {
        {500.0f, 20.0f, 476.0f},
        {-220.0f, -800.0f, -249.0f},
        {20.0f, 20.0f, 20.0f},        // at the target: a step of nothing
        {-230.0f, -220.0f, -230.0f},  // already past: no effect at all
    };
    for (const Case& c : cases) {
        CKivPlane caption;
        caption.SetPosition(c.start, 0.0f);
        CCredit::EaseToX(&caption, c.target);
        EXPECT_FLOAT_EQ(c.afterOne, caption.GetPosition().x) << c.start << " -> " << c.target;
        for (int i = 0; i < 2000; ++i) {
            CCredit::EaseToX(&caption, c.target);
            if (c.start >= c.target) {
                ASSERT_GE(caption.GetPosition().x, c.target) << "update " << i;
            }
        }
        if (c.start >= c.target) {
            EXPECT_NEAR(c.target, caption.GetPosition().x, 1e-3);
        }
    }
}

TEST(CreditMotion, DropAcceleratesTiltsAndStopsBelowTheBottom) {
    CKivPlane caption;
    caption.SetPosition(20.0f, 0.0f);
    float speed = 0.0f;
    // The fall grows by 0.09 every update: after n updates y = -0.09 n (n + 1) / 2.
    for (int n = 1; n <= 10; ++n) CCredit::DropToY(&caption, -400.0f, 20.0f, &speed);
    EXPECT_NEAR(-0.09f * 55.0f, caption.GetPosition().y, 1e-4);
    EXPECT_EQ(20.0f, caption.GetRotationZ());
    int moving = 10;
    while (CCredit::DropToY(&caption, -400.0f, 20.0f, &speed)) ++moving;
    const float bottom = caption.GetPosition().y;
    EXPECT_LT(bottom, -400.0f);
    EXPECT_GT(bottom, -400.0f - 0.09f * static_cast<float>(moving + 1)) << "one step past at most";
    // Below the bottom it stays put, though its speed keeps growing.
    const float before = speed;
    EXPECT_FALSE(CCredit::DropToY(&caption, -400.0f, 20.0f, &speed));
    EXPECT_EQ(bottom, caption.GetPosition().y);
    EXPECT_FLOAT_EQ(before - 0.09f, speed);
}
