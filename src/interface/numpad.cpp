/*
 * Collects key presses into `code` and judges it once it is full. press appends a digit, update
 * wipes a full code that does not match, and show redraws the display from `code` after either.
 * Since press ignores keys at full length and update leaves a match alone, the matching code locks
 * the keypad.
 */
#include "interface/numpad.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_text.h"

namespace ka {

void Numpad::describe(Describe<Numpad>& d) {
    d.field("audioSource", &Numpad::audioSource)
        .field("audioSourceError", &Numpad::audioSourceError)
        .field("code", &Numpad::code)
        .field("display", &Numpad::display)
        .field("rightColor", &Numpad::rightColor)
        .method("one", &Numpad::one)
        .method("two", &Numpad::two)
        .method("three", &Numpad::three)
        .method("four", &Numpad::four)
        .method("five", &Numpad::five)
        .method("six", &Numpad::six)
        .method("seven", &Numpad::seven)
        .method("eight", &Numpad::eight)
        .method("nine", &Numpad::nine)
        .method("zero", &Numpad::zero);
}

void Numpad::start() {
    audioSource = get<AudioSource>();
    if (object().childCount() > 0) audioSourceError = object().child(0)->get<AudioSource>();
    // The authored colour is taken before the first show, which may recolour the display; show
    // returns to it whenever the code does not match.
    if (display) {
        typedColor_ = display->color;
        colourTaken_ = true;
    }
    show();
}

// "1" gives 0.5, "5" gives 0.7 and "9" gives 0.9. By the same formula "0" would fall to 0.45,
// below "1", so it has a value of its own.
float Numpad::pitchOf(char digit) { return digit == '0' ? 0.95f : 0.5f + 0.05f * float(digit - '1'); }

void Numpad::press(char digit) {
    if (code.size() >= codeLength) return;
    if (audioSource) {
        audioSource->pitch = pitchOf(digit);
        audioSource->PlayOneShot(audioSource->clip, 1);
    }
    code += digit;
    show();
}

void Numpad::update() {
    // Judged here and not in press, so that show has already put the fourth digit on the display.
    if (code.size() < codeLength || code == storedCode) return;
    code.clear();
    if (audioSourceError) audioSourceError->PlayOneShot(audioSourceError->clip, 1);
    show();
}

void Numpad::show() {
    if (!display) return;
    std::string shown;
    // With "12" entered the display reads "1 2 - -".
    for (size_t i = 0; i < codeLength; ++i) {
        if (i) shown += ' ';
        shown += i < code.size() ? code[i] : '-';
    }
    display->text = shown;
    if (colourTaken_) display->color = code == storedCode ? rightColor : typedColor_;
}

}  // namespace ka
