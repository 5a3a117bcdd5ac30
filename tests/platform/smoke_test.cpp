/*
 * Steps a headless host two frames with the platform components registered, and expects the engine
 * to have counted both.
 */
#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"

TEST(Smoke, EngineRunsAFrame) {
    zipai::ComponentRegistry registry;
    zipai::registerPlatformComponents(registry);
    zipai::headless::HeadlessHost host(registry);
    host.step(2);
    EXPECT_EQ(host.engine().frameCount(), 2);
}
