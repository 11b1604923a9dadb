#pragma once
// The particle emitters the director advances each frame, in registration order. Not
// retained: emitters leave on exit, on death and once their burst is over. Every step
// is linear in their number: a removal leaves a hole (also in the middle of a pass over
// the list), and one pass after the frame's updates closes the holes.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class ParticleSystem;

class EmitterList {
public:
    void add(ParticleSystem* system)
    {
        if (!system || !slots_.emplace(system, list_.size()).second) return;
        list_.push_back(system);
    }
    void remove(ParticleSystem* system)
    {
        const auto it = slots_.find(system);
        if (it == slots_.end()) return;
        list_[it->second] = nullptr;
        slots_.erase(it);
        ++holes_;
    }
    [[nodiscard]] bool contains(ParticleSystem* system) const { return slots_.count(system) != 0; }
    [[nodiscard]] std::size_t size() const { return slots_.size(); }
    [[nodiscard]] bool empty() const { return slots_.empty(); }
    // A pass: slots 0..slotCount() taken at its start; a slot may be null (removed).
    [[nodiscard]] std::size_t slotCount() const { return list_.size(); }
    [[nodiscard]] ParticleSystem* at(std::size_t slot) const { return list_[slot]; }
    void closeHoles()
    {
        if (holes_ == 0) return;
        std::size_t kept = 0;
        for (ParticleSystem* p : list_) {
            if (!p) continue;
            slots_[p] = kept;
            list_[kept++] = p;
        }
        list_.resize(kept);
        holes_ = 0;
    }
    void clear()
    {
        list_.clear();
        slots_.clear();
        holes_ = 0;
    }

private:
    std::vector<ParticleSystem*> list_;
    std::unordered_map<ParticleSystem*, std::size_t> slots_;  // index in list_
    std::size_t holes_ = 0;
};

}  // namespace engine
