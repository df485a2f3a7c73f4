#pragma once
// Mistakes found in content/, each with the file, the line, the object and the field it concerns, so that a person can
// go straight to it. Loading collects every mistake it meets instead of stopping at the first.
#include <filesystem>
#include <string>
#include <vector>

namespace ka {

struct ContentError {
    std::string file;    // as shown to people: the content folder's name, then the path inside it
    int line = 0;        // 1-based; 0 when the mistake has no single line
    std::string object;  // "Crate/Lid", or empty
    std::string field;   // "BoxCollider.size", or empty
    std::string message;

    /// "content/templates/props.yaml:12: Crate > BoxCollider.size: expected 2 numbers"
    std::string text() const;
};

class ContentErrors {
public:
    void add(ContentError error) { errors_.push_back(std::move(error)); }
    void add(std::string file, int line, std::string message) {
        add({std::move(file), line, {}, {}, std::move(message)});
    }
    bool empty() const { return errors_.empty(); }
    size_t size() const { return errors_.size(); }
    const std::vector<ContentError>& list() const { return errors_; }
    const ContentError& operator[](size_t i) const { return errors_[i]; }
    /// Every mistake, one a line.
    std::string text() const;

private:
    std::vector<ContentError> errors_;
};

/// How a file is named in messages: "content/templates/props.yaml" for templates/props.yaml in the folder "content".
std::string contentFileName(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace ka
