#include <gtest/gtest.h>

#include <cstdlib>

// No window may open and no sound may play during the tests: SDL gets its dummy drivers
// unless the environment already chose some.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
