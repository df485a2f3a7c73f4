#pragma once
// Memory over rounds of play: the map filled from the catalogue and cleared with the clearing menu, again and again.
// What a round leaves behind shows as heap in use that grows from round to round.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ka {

class Engine;
class Driver;

struct MemoryRounds {
    uint64_t afterFifth = 0;         // bytes of heap in use after the fifth round
    uint64_t afterLast = 0;          // and after the last
    std::vector<uint64_t> perRound;  // bytes in use after each round
    std::string failure;             // what stopped the rounds, if anything did
    double growthPercent() const {
        return afterFifth ? (double(afterLast) - double(afterFifth)) * 100.0 / double(afterFifth) : 0;
    }
};

/// Bytes the allocator has handed out and not yet been given back.
uint64_t heapInUse();

/// Plays `rounds` rounds on the open grass; `onFrame` is called after every frame.
MemoryRounds fillAndClear(Engine& engine, Driver& driver, int rounds, const std::function<void()>& onFrame);

}  // namespace ka
