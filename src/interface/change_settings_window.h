#pragma once
// The settings panel's tabs.
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/object.h"

namespace ka {

class Button;

/// Shows one page of the settings panel at a time. Each of `tabs` (optional, in page order) opens its page when
/// tapped and is tinted `selectedColor` while its page shows, `idleColor` otherwise.
class ChangeSettingsWindow : public Component {
public:
    std::vector<Ref<Object>> windows;
    std::vector<Ref<Button>> tabs;
    glm::vec4 selectedColor{1};
    glm::vec4 idleColor{1, 1, 1, 0};

    static void describe(Describe<ChangeSettingsWindow>& d);
    void start();
    void onDestroy();
    /// Hides every page, then shows page `index` (none when it is outside the list).
    void ChangeWindow(int index);

    int shown() const { return shown_; }

private:
    std::vector<int> keys_;
    int shown_ = -1;
};

}  // namespace ka
