// Tidekeep's entry point: a headless engine demo until the desktop platform exists.
#include <cstdio>

#include "engine/core/engine.h"

int main() {
    reef::Engine engine;
    for (int i = 0; i < 60; ++i) engine.Tick(1.0f / 60.0f);
    std::printf("ran %llu frames, game time %.3f s\n", static_cast<unsigned long long>(engine.time().Frame()),
                engine.time().Now());
    return 0;
}
