/*
 * Compiles and links GLSL into a program object and turns driver failures into readable
 * exceptions. The constructor compiles both stages, links them and frees the stage objects; when a
 * step fails, the driver's log goes through annotateLog, which puts the blamed source line under
 * the message, and ends up in a ShaderError. Ownership is the nonzero program handle, which moves
 * set to 0 in the source object. The calls need a current GL context, the destructor's included
 * while a program is held.
 */
#include "platform/render/shader.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <charconv>
#include <sstream>
#include <utility>
#include <vector>

namespace ka {

namespace {

// The views point into the given text, which must outlive them. Empty lines are kept so that index
// + 1 is the line number: "a\n\nb" gives "a", "" and "b", while a final newline adds no extra
// entry.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Mesa writes "0:12(5): error: ...", others "ERROR: 0:12: ...": the number after the first "0:" is the line.
int blamedLine(std::string_view logLine) {
    size_t at = logLine.find("0:");
    if (at == std::string_view::npos) return 0;
    int line = 0;
    const char* begin = logLine.data() + at + 2;
    // Parsing stops at the first character that is not a digit, so "0:12(5)" gives 12. Without
    // digits the line stays 0, which annotateLog takes as no line blamed.
    std::from_chars(begin, logLine.data() + logLine.size(), line);
    return line;
}

std::string annotateLog(std::string_view log, std::string_view source) {
    std::vector<std::string_view> sourceLines = splitLines(source);
    std::ostringstream out;
    for (std::string_view logLine : splitLines(log)) {
        if (logLine.empty()) continue;
        out << "  " << logLine << '\n';
        int line = blamedLine(logLine);
        if (line >= 1 && size_t(line) <= sourceLines.size()) {
            out << "    " << line << " | " << sourceLines[size_t(line) - 1] << '\n';
        }
    }
    return out.str();
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A length of 0 means there is no log; one byte is kept anyway, and the cut at the first zero
    // below then leaves an empty string.
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

GLuint compile(std::string_view programName, GLenum stage, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed explicitly because a string_view need not end in a zero.
    GLint length = GLint(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = shaderLog(shader);
        // The log has to be read before this, as it goes away with the shader.
        glDeleteShader(shader);
        const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        throw ShaderError("shader \"" + std::string(programName) + "\": " + stageName + " stage does not compile:\n" +
                          annotateLog(log, source));
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
    : programName(name) {
    GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the finished vertex stage must be
        // released here.
        glDeleteShader(vertex);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are merely marked for deletion; GL keeps them until the program itself
    // goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = programLog(program);
        glDeleteProgram(program);
        program = 0;
        throw ShaderError("shader \"" + programName + "\": stages do not link:\n" + annotateLog(log, ""));
    }
}

ShaderProgram::~ShaderProgram() {
    if (program) glDeleteProgram(program);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program(std::exchange(other.program, 0)),
      programName(std::move(other.programName)),
      uniformLocations(std::move(other.uniformLocations)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        // The old program must be released before its handle is overwritten, or it would leak.
        if (program) glDeleteProgram(program);
        program = std::exchange(other.program, 0);
        programName = std::move(other.programName);
        uniformLocations = std::move(other.uniformLocations);
    }
    return *this;
}

int ShaderProgram::uniform(const char* uniformName) const {
    for (const auto& [name, location] : uniformLocations) {
        if (name == uniformName) return location;
    }
    int location = glGetUniformLocation(program, uniformName);
    // A result of -1 is stored too, so a missing uniform is not asked for again. Locations belong
    // to this one linked program, which is why moves carry the list along with the handle.
    uniformLocations.emplace_back(uniformName, location);
    return location;
}

}  // namespace ka
