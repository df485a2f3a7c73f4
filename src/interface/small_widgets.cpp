/*
 * Small independent components that pass a button press, a flip or a frame tick on to the
 * platform. The sound widgets play their source's own clip as a one-shot, and the text mirror
 * compares two labels each frame and copies on a difference.
 */
#include "interface/small_widgets.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/host/engine.h"
#include "platform/host/web_link.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_text.h"
#include "world/global_setting.h"

namespace ka {

void Link::describe(Describe<Link>& d) {
    d.field("url", &Link::url);
    d.method("Go", &Link::Go);
}

void Link::Go() { openWebAddress(url); }

void Exit::describe(Describe<Exit>& d) { d.method("GameExit", &Exit::GameExit); }

void Exit::GameExit() {
    logInfo("Exit");
    if (Engine* engine = Engine::current()) engine->quit();
}

void UIButtonSound::describe(Describe<UIButtonSound>& d) { d.method("Play", &UIButtonSound::Play); }

void UIButtonSound::start() {
    // Either control may be absent; the refs and keys are kept so that onDestroy can unsubscribe
    // from the same ones.
    button_ = object().get<Button>();
    if (button_) clickKey_ = button_->clicked.subscribe([this] { Play(); });
    toggle_ = object().get<Toggle>();
    if (toggle_) flipKey_ = toggle_->changed.subscribe([this](bool) { Play(); });
}

void UIButtonSound::onDestroy() {
    if (button_ && clickKey_) button_->clicked.unsubscribe(clickKey_);
    if (toggle_ && flipKey_) toggle_->changed.unsubscribe(flipKey_);
}

void UIButtonSound::Play() {
    if (auto& source = GlobalSetting::UISoundSource) source->PlayOneShot(source->clip, 1);
}

void PlayPreviewSound::describe(Describe<PlayPreviewSound>& d) {
    d.field("source", &PlayPreviewSound::source);
    d.field("ticker", &PlayPreviewSound::ticker);
    d.method("Play", &PlayPreviewSound::Play);
}

void PlayPreviewSound::update() {
    // Unscaled time lets the wait run out even while game time is slowed or stopped.
    if (ticker > 0) ticker -= time().unscaledDeltaTime;
}

void PlayPreviewSound::Play() {
    // With frames of 0.016 s, a play sets 0.1 and the seventh update takes it to -0.012, which
    // lets the next tap through.
    if (ticker > 0) return;
    if (source) source->PlayOneShot(source->clip, 1);
    ticker = coolDown;
}

void ApplyTMPText::describe(Describe<ApplyTMPText>& d) {
    d.field("thisTMP", &ApplyTMPText::thisTMP);
    d.field("thisText", &ApplyTMPText::thisText);
    d.method("Apply", &ApplyTMPText::Apply);
}

void ApplyTMPText::start() {
    thisText = get<UiText>();
    Apply();
}

void ApplyTMPText::update() {
    // Comparing first means the target label is written only when the text differs.
    if (thisTMP && thisText && thisTMP->text != thisText->text) Apply();
}

void ApplyTMPText::Apply() {
    if (thisTMP && thisText) thisTMP->text = thisText->text;
}

}  // namespace ka
