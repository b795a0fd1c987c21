#pragma once
// One engine per fuzzing process, made on first use: the packaged resources, a scratch data
// folder of its own, no window, the game's components registered. MainScene() loads the
// real main scene once, so readers that link records to scene objects find them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace fuzz {

engine::Engine& Engine();
/// The engine with the main scene loaded and its first frames run.
engine::Engine& MainScene();
/// Runs `count` frames of 1/60 s.
void Frames(int count);
/// The input as text (libFuzzer hands over bytes).
std::string Text(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
