#pragma once
// The menu's keypad: ten keys, four digits, and one code that opens nothing but a smile.
#include <string>

#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace ka {

class AudioSource;
class UiText;

/// Each key clicks at a pitch of its own and adds its digit, up to four. Four digits that are not the code are wiped
/// with the error sound in the next frame; the code stays entered, and the keys do nothing more. `display` shows
/// the digits typed, and turns to `rightColor` once the code is in.
class Numpad : public Component {
public:
    static constexpr const char* storedCode = "4096";
    static constexpr size_t codeLength = 4;

    Ref<AudioSource> audioSource;       // the click, on the keypad's own object
    Ref<AudioSource> audioSourceError;  // the error, on the keypad's first child
    std::string code;
    Ref<UiText> display;
    glm::vec4 rightColor{0.45f, 0.85f, 0.45f, 1};

    static void describe(Describe<Numpad>& d);
    void start();
    void update();

    void one() { press('1'); }
    void two() { press('2'); }
    void three() { press('3'); }
    void four() { press('4'); }
    void five() { press('5'); }
    void six() { press('6'); }
    void seven() { press('7'); }
    void eight() { press('8'); }
    void nine() { press('9'); }
    void zero() { press('0'); }

    /// The click's pitch for a key: "1" lowest, rising by 0.05 to "9", then "0".
    static float pitchOf(char digit);

private:
    void press(char digit);
    void show();
    glm::vec4 typedColor_{1, 1, 1, 1};
    bool colourTaken_ = false;
};

}  // namespace ka
