#pragma once
// A mistake in an authored file, found while reading it.
//
// Readers throw it from deep inside their parsing; the public loader catches it at the top and turns it into the one
// line the content check prints: "file:line: what is wrong".
#include <filesystem>
#include <stdexcept>
#include <string>

namespace ka {

class AuthoringError : public std::runtime_error {
public:
    AuthoringError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}

    int line() const { return line_; }  // 1 for the first line, 0 when no line is to blame

    std::string describe(const std::filesystem::path& file) const {
        std::string text = file.generic_string();
        if (line_ > 0) text += ":" + std::to_string(line_);
        return text + ": " + what();
    }

private:
    int line_;
};

}  // namespace ka
