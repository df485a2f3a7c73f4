/*
 * Shows a message by setting the text and its colour, opening the slide and starting a timed
 * close. Both Log overloads end in the coloured one, and each looks up the parts first, so a
 * message may arrive before start().
 */
#include "interface/show_debug_text.h"

#include "interface/ui_smooth_slide.h"
#include "platform/ui/ui_text.h"

namespace ka {

void ShowDebugText::describe(Describe<ShowDebugText>& d) {
    d.field("uiSmoothSlide", &ShowDebugText::uiSmoothSlide);
    d.field("textMesh", &ShowDebugText::textMesh);
    d.field("defaultColor", &ShowDebugText::defaultColor);
    // Both overloads share one name, so the casts are needed to pick each.
    d.method("Log", static_cast<void (ShowDebugText::*)(std::string)>(&ShowDebugText::Log));
    d.method("Log", static_cast<void (ShowDebugText::*)(std::string, glm::vec4)>(&ShowDebugText::Log));
}

void ShowDebugText::start() { takeParts(); }

void ShowDebugText::takeParts() {
    if (partsTaken_) return;
    partsTaken_ = true;
    // A strip whose text lies on a child names it; otherwise the text and the slide are its own.
    if (!uiSmoothSlide) uiSmoothSlide = get<UISmoothSlide>();
    if (!textMesh) {
        textMesh = get<UiText>();
        // The text's own colour is saved before a message can change it; a text assigned
        // beforehand leaves defaultColor as configured.
        if (textMesh) defaultColor = textMesh->color;
    }
}

void ShowDebugText::Log(std::string text) {
    takeParts();
    Log(std::move(text), defaultColor);
}

void ShowDebugText::Log(std::string text, glm::vec4 color) {
    takeParts();
    if (textMesh) {
        textMesh->color = color;
        textMesh->text = std::move(text);
    }
    if (uiSmoothSlide) uiSmoothSlide->Open();
    startRoutine(closeLater());
}

Routine ShowDebugText::closeLater() {
    co_await wait::realSeconds(showSeconds);
    if (uiSmoothSlide) uiSmoothSlide->Close();
}

}  // namespace ka
