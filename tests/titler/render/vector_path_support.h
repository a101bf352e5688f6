// The compositors' vector paths for tests: those this CPU can run, and a
// scope that sets one and puts the CPU's best one back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "render/compositing/composite_vectors.h"

namespace render_test {

inline std::vector<render::VectorPath> PathsOfThisCpu() {
    std::vector<render::VectorPath> paths{render::VectorPath::Sse2};
    if (render::VectorPathAvailable(render::VectorPath::Avx2)) paths.push_back(render::VectorPath::Avx2);
    return paths;
}

class PathScope {
public:
    explicit PathScope(render::VectorPath path) { EXPECT_TRUE(render::SetVectorPath(path)); }
    ~PathScope() { render::SetVectorPath(render::BestVectorPath()); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;
};

}  // namespace render_test
