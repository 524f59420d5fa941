#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "colour/random_source.hpp"

namespace quilvane::testing {

// Hands out a fixed list of values, cycling when it runs out; counts reseeds.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {
        if (values_.empty()) {
            throw std::invalid_argument("ScriptedRandom needs at least one value");
        }
    }
    float Next() override {
        const float v = values_[next_ % values_.size()];
        ++next_;
        return v;
    }
    void Reseed() override { ++reseeds; }

    std::size_t draws() const { return next_; }
    int reseeds = 0;

private:
    std::vector<float> values_;
    std::size_t next_ = 0;
};

} // namespace quilvane::testing
