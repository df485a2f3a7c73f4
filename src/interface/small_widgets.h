#pragma once
// One-line interface components: a web link, quitting, the interface click, a rate-limited preview sound and a text
// mirror.
#include <string>

#include "platform/scene/object.h"

namespace ka {

class AudioSource;
class Button;
class Toggle;
class UiText;

/// Opens `url` in the browser; only http and https addresses.
class Link : public Component {
public:
    std::string url;
    static void describe(Describe<Link>& d);
    void Go();
};

/// Quits the game.
class Exit : public Component {
public:
    static void describe(Describe<Exit>& d);
    void GameExit();
};

/// Plays the shared interface click once; a button on its own object clicks through it on every press, and a
/// switch on its own object on every flip.
class UIButtonSound : public Component {
public:
    static void describe(Describe<UIButtonSound>& d);
    void start();
    void onDestroy();
    void Play();

private:
    Ref<Button> button_;
    Ref<Toggle> toggle_;
    int clickKey_ = 0;
    int flipKey_ = 0;
};

/// Plays a preview sound at most once per 0.1 s of real time, however fast it is tapped.
class PlayPreviewSound : public Component {
public:
    static constexpr float coolDown = 0.1f;  // real seconds
    Ref<AudioSource> source;
    float ticker = 0;

    static void describe(Describe<PlayPreviewSound>& d);
    void update();
    void Play();
};

/// Keeps `thisTMP` showing the text of the label on its own object.
class ApplyTMPText : public Component {
public:
    Ref<UiText> thisTMP;
    Ref<UiText> thisText;

    static void describe(Describe<ApplyTMPText>& d);
    void start();
    void update();
    void Apply();
};

}  // namespace ka
