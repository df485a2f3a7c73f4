/*
 * Holds an editable line of text and keeps it within its content type and length. Typed input is
 * replayed on a copy in receiveText, then passes through edited to setText, which filters, stores,
 * redraws and notifies; the silent setter filters too. Gaining focus restarts the caret's blink,
 * and losing it reports the end of the edit. Submitting reports the text first and then gives up
 * the focus.
 */
#include "platform/ui/text_field.h"

#include <algorithm>
#include <cmath>

#include "platform/core/value.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_system.h"

namespace ka {

namespace {

/// Decodes one UTF-8 character at `at` and moves past it; a broken byte reads as itself.
char32_t nextCharacter(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    // Also covers a sequence cut off by the end of the text, so no byte past it is read. `at` must
    // be inside the text on entry.
    if (extra == 0 || at + size_t(extra) >= text.size()) {
        ++at;
        return lead;
    }
    // The mask keeps the lead byte's payload: 5 bits with one byte following, 4 with two, 3 with
    // three. C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    char32_t c = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) c = (c << 6) | (byte(at + size_t(i)) & 0x3F);
    at += size_t(extra) + 1;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

void TextField::describe(Describe<TextField>& d) {
    describeSelectable(d);
    d.field("textComponent", &TextField::textComponent);
    d.field("placeholder", &TextField::placeholder);
    d.field("caret", &TextField::caret);
    d.field("contentType", &TextField::contentType);
    d.field("characterLimit", &TextField::characterLimit);
    d.field("caretBlinkPeriod", &TextField::caretBlinkPeriod);
    d.field("onValueChanged", &TextField::onValueChanged);
    d.field("onEndEdit", &TextField::onEndEdit);
    d.field("onSubmit", &TextField::onSubmit);
    d.property("text", &TextField::text, &TextField::setText);
    d.method("setTextWithoutNotify", &TextField::setTextWithoutNotify);
    d.method("numberValue", &TextField::numberValue);
}

void TextField::start() { show(); }

void TextField::update() {
    Rect* c = caret.get();
    if (!c) return;
    // Counted from the focus change, so the caret starts its cycle lit. The lower bound keeps fmod
    // from dividing by zero.
    const double phase = std::fmod(time().unscaledTime - focusedAt_, double(std::max(caretBlinkPeriod, 0.05f)));
    const bool on = focused_ && phase < caretBlinkPeriod * 0.5;
    if (c->object().activeSelf() != on) c->object().setActive(on);
    if (!on) return;
    // After the last character, inside the text's rectangle.
    UiText* shown = textComponent.get();
    auto area = shown ? shown->get<Rect>() : Ref<Rect>();
    if (!shown || !area) return;
    const float width = std::min(shown->preferredWidth(), area->size().x);
    if (c->anchoredPosition().x != width) c->setAnchoredPosition({width, c->anchoredPosition().y});
}

bool TextField::accepts(std::string_view before, char32_t c) const {
    // Control characters, line breaks and tabs among them, are refused for every content type.
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case TextContent::Standard:
            return true;
        case TextContent::Integer:
            return (c >= '0' && c <= '9') || (c == '-' && before.empty());
        case TextContent::Decimal:
            // `before` is the text accepted so far, so a minus fits only in front and a second
            // point is dropped: "1.2.3" becomes "1.23".
            return (c >= '0' && c <= '9') || (c == '-' && before.empty()) ||
                   (c == '.' && before.find('.') == std::string_view::npos);
    }
    return false;
}

std::string TextField::sanitised(std::string_view text) const {
    std::string out;
    size_t count = 0;
    for (size_t at = 0; at < text.size();) {
        char32_t c = nextCharacter(text, at);
        if (contentType == TextContent::Decimal && c == ',') c = '.';
        // The limit counts characters, not bytes, and refused ones are free. An Integer field
        // limited to 2 turns "a12b3" into "12".
        if (characterLimit > 0 && count >= size_t(characterLimit)) break;
        if (!accepts(out, c)) continue;
        appendUtf8(out, c);
        ++count;
    }
    return out;
}

void TextField::setText(std::string text) {
    text = sanitised(text);
    // Compared after filtering, so input that is filtered away entirely raises nothing.
    if (text == text_) return;
    text_ = std::move(text);
    show();
    changed.raise(text_);
    if (awoken()) onValueChanged.invoke(Value(text_));
}

void TextField::setTextWithoutNotify(std::string text) {
    text_ = sanitised(text);
    show();
}

float TextField::numberValue() const {
    float v = 0;
    return parseFloat(text_, v) ? v : 0.0f;
}

void TextField::edited(std::string text) {
    // Guards the typing routes; setText from code works on a disabled field too.
    if (!usable()) return;
    setText(std::move(text));
}

void TextField::receiveText(std::string_view utf8) {
    // Working on a copy makes one batch raise at most one change: "ab", backspace, "c" added to an
    // empty Standard field arrives as "ac".
    std::string next = text_;
    std::string run;  // printable characters waiting to be added
    const auto flush = [&] {
        next += run;
        run.clear();
        // Filtered before a backspace is applied, so it removes an accepted character. In an
        // Integer field "1x" and a backspace leave nothing, as the x was already gone.
        next = sanitised(next);
    };
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = nextCharacter(utf8, at);
        if (c == '\b') {
            flush();
            while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
            // The continuation bytes are gone by now; this takes the lead byte, so one whole
            // character is removed.
            if (!next.empty()) next.pop_back();
        } else if (c == '\n' || c == '\r') {
            flush();
            // Stored before submitting, so the handlers see the final text. Whatever follows the
            // line break in this batch is dropped.
            edited(next);
            submitText();
            return;
        } else {
            appendUtf8(run, c);
        }
    }
    flush();
    edited(next);
}

void TextField::clearText() { edited({}); }

void TextField::deleteBack() { receiveText("\b"); }

void TextField::submitText() {
    if (!isActiveAndEnabled()) return;
    submitted.raise(text_);
    onSubmit.invoke(Value(text_));
    UiSystem* ui = UiSystem::find(scene());
    // Read after the handlers have run, as one of them may already have ended the editing. When
    // the UI system holds the focus it is released there, otherwise the field drops its own flag.
    if (focused_ && ui && ui->focused() == this) {
        ui->setFocus({});  // ends the editing
    } else if (focused_) {
        focusChanged(false);
    }
}

void TextField::focusChanged(bool focused) {
    if (focused == focused_) return;
    // Set before the events, so a handler that reports the same change again returns early and
    // endEdit is not raised twice.
    focused_ = focused;
    focusedAt_ = time().unscaledTime;
    if (!focused) {
        endEdit.raise(text_);
        onEndEdit.invoke(Value(text_));
    }
    // Switches the caret now and not at the next frame.
    update();
}

void TextField::show() {
    if (UiText* shown = textComponent.get()) shown->text = text_;
    if (Object* p = placeholder.get())
        if (p->activeSelf() != text_.empty()) p->setActive(text_.empty());
}

}  // namespace ka
