#pragma once
// A linked GL program.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ka {

/// Compile or link failure, with the program's name, the stage, the driver's log and the source lines it blames.
struct ShaderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A GLSL ES 3.00 program built from vertex and fragment source. Building throws ShaderError with a message a
/// person can act on; a built program is move-only and deletes itself with its owner.
class ShaderProgram {
public:
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    uint32_t id() const { return program; }
    const std::string& name() const { return programName; }
    /// -1 when the program has no such active uniform (the compiler drops unused ones). Looked up once per name:
    /// the sprite batch asks at every draw call.
    int uniform(const char* uniformName) const;

private:
    uint32_t program = 0;
    std::string programName;
    mutable std::vector<std::pair<std::string, int>> uniformLocations;
};

}  // namespace ka
