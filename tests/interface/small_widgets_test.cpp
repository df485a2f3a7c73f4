/*
 * Checks the small pieces that stand between what a player types or taps and what the game does
 * with it: the rule for names, the texts for numbers, typed slider values, the preview sound's
 * rate limit, the filter on web addresses and the confirmation window. The plain functions are
 * driven from tables of input and expected output. The components are built on bare objects, given
 * a frame to start, and then called directly as a button or field would call them.
 */
#include "interface/small_widgets.h"
#include "interface/input_field_fool_test.h"
#include "interface/input_field_to_slider.h"
#include "interface/name_rule.h"
#include "interface/number_text.h"
#include "interface/open_confirmation.h"
#include "platform/audio/audio_source.h"
#include "platform/host/web_link.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_text.h"
#include "tests/interface/interface_fixture.h"

namespace ka {
namespace {

using test::InterfaceTest;

// What is not an ASCII letter, digit or space is dropped, and a name with nothing left becomes
// "Untitled". The 25 letters are cut to 20, and the two bytes of the accented letter both go, so
// no half character stays behind. Slashes, colons and dots go too, so a kept name can't lead into
// another folder.
TEST(NameRule, KeepsLettersDigitsAndSpacesFallsBackAndCuts) {
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"My Car 2!", "My Car 2"},
        {"!?.,;", "Untitled"},
        {"", "Untitled"},
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},
        {"Caf\xc3\xa9-Racer", "CafRacer"},
        {"../../etc/passwd", "etcpasswd"},
        {"a\\b:c/d", "abcd"},
    };
    for (const auto& c : cases) EXPECT_EQ(nameRule(c.typed), c.kept) << c.typed;
}

TEST_F(InterfaceTest, TheNameFieldPutsItsTextThroughTheRule) {
    Object& field = box("Name");
    field.add<UiText>().text = "Tank #1 (final)";
    auto& rule = field.add<InputFieldFoolTest>();
    frames(1);
    rule.Set();
    EXPECT_EQ(field.get<UiText>()->text, "Tank 1 final");
}

// The two texts shorten differently. A field cuts after four characters, sign and point included,
// so -1.25 shows "-1.2" and 12345 shows "1234". A label rounds to hundredths: 0.135f is stored
// slightly above 0.135 and gives "0.14", while 0.125f is an exact tie and goes to the even "0.12".
// Negative zero loses its sign in both.
TEST(NumberText, FieldsShowFourCharactersAndLabelsHundredths) {
    struct Case {
        float value;
        const char* field;
        const char* label;
    } cases[] = {
        {100, "100", "100"},      {0.1f, "0.1", "0.1"}, {-1.25f, "-1.2", "-1.25"}, {0.125f, "0.12", "0.12"},
        {0.135f, "0.13", "0.14"}, {2, "2", "2"},        {-0.0f, "0", "0"},         {12345, "1234", "12345"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fieldNumber(c.value), c.field) << c.value;
        EXPECT_EQ(hundredths(c.value), c.label) << c.value;
    }
}

TEST_F(InterfaceTest, ATypedNumberIsClampedIntoItsSliderAndTextThatIsNoNumberChangesNothing) {
    Object& o = box("Zoom");
    auto& slider = o.add<Slider>();
    slider.setMaxValue(5);
    Object& field = box("Field");
    field.add<UiText>().text = "9";
    auto& apply = field.add<InputFieldToSlider>();
    apply.inputField = field.ref();
    apply.slider = slider.ref<Slider>();
    // The limits are narrower than the slider's own 0 to 5, so the results show which of them
    // applies: 9 becomes 4, where the slider alone would have allowed 5.
    apply.minMax = {0.5f, 4};
    // Otherwise the "9" could be applied in the first frame, before the call under test.
    apply.applyOnStart = false;
    frames(1);
    apply.Apply();
    EXPECT_EQ(slider.value(), 4);
    EXPECT_EQ(field.get<UiText>()->text, "4");
    field.get<UiText>()->text = "lots";
    apply.Apply();
    EXPECT_EQ(slider.value(), 4);
    EXPECT_EQ(field.get<UiText>()->text, "lots");

    // The panel's number fields are text fields: their own text is what is read and written back.
    Object& typed = box("Typed");
    auto& text = typed.add<TextField>();
    apply.inputField = typed.ref();
    text.setTextWithoutNotify("0.25");
    apply.Apply();
    EXPECT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(text.text(), "0.5");
    // A lone minus sign is what a field holds while a negative number is being typed, so it must
    // be neither applied nor overwritten.
    text.setTextWithoutNotify("-");
    apply.Apply();
    EXPECT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(text.text(), "-");
}

TEST_F(InterfaceTest, APreviewSoundPlaysAtMostOncePerTenthOfASecond) {
    Object& o = box("Preview");
    auto& source = o.add<AudioSource>();
    source.playOnAwake = false;
    source.clip = std::make_shared<AudioClip>();
    // Five seconds of samples keep the first sound playing through the whole test, so playing()
    // counts every sound that was started.
    source.clip->takes = {std::vector<float>(size_t(source.clip->sampleRate) * 5)};  // long enough to overlap
    auto& preview = o.add<PlayPreviewSound>();
    preview.source = source.ref<AudioSource>();
    frames(1);
    for (int i = 0; i < 20; ++i) preview.Play();
    EXPECT_EQ(source.playing().size(), 1u);
    // After 0.05 s the next sound is still held back; 0.05 + 0.06 = 0.11 s is past the tenth and
    // lets a second one start over the first.
    seconds(0.05);
    preview.Play();
    EXPECT_EQ(source.playing().size(), 1u);
    seconds(0.06);
    preview.Play();
    EXPECT_EQ(source.playing().size(), 2u);
}

TEST(WebLink, OnlyHttpAndHttpsAddressesAreOpened) {
    std::vector<std::string> opened;
    // The opener is shared by the whole program. It is swapped for one that only records, so no
    // browser starts, and is put back at the end for the tests that follow.
    auto saved = webOpener();
    webOpener() = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    const char* refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "ftp://example.com",
                             "example.com",
                             "http://",
                             "https://a b",
                             "mailto:x@example.com",
                             "http:\\\\example.com",
                             ""};
    for (const char* url : refused) EXPECT_FALSE(openWebAddress(url)) << url;
    // The scheme is matched without regard to case, but the address is handed on exactly as it was
    // given.
    EXPECT_TRUE(openWebAddress("https://example.com/page?x=1"));
    EXPECT_TRUE(openWebAddress("HTTP://example.com"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/page?x=1", "HTTP://example.com"}));
    webOpener() = saved;
}

TEST_F(InterfaceTest, AConfirmationWindowKeepsItsQuestionWhenGivenNoneAndConfirmsThroughItsButton) {
    // The window is expected to open under this object, so it has to exist before Open() is
    // called.
    box("Layer");
    Object& window = scene.createTemplate("Confirm");
    window.add<Rect>();
    Object& question = scene.create("Question", window.ref());
    question.add<Rect>();
    question.add<UiText>().text = "Are you sure?";
    Object& yes = scene.create("Yes", window.ref());
    yes.add<Rect>();
    auto& links = window.add<ConfirmationWindowLinks>();
    links.confirmationButton = yes.add<Button>().ref<Button>();
    links.confirmationText = question.get<UiText>();

    auto& saved = box("Saved").add<Toggle>();
    auto& opener = box("Save").add<OpenConfirmation>();
    opener.confirmationObject = Template{window.ref()};
    // A stored call: the target object, its component, the method and the arguments. It has to
    // wait for the click, which is why the toggle is checked both before and after it.
    opener.confirmActions.calls.push_back({saved.objectRef(), "Toggle", "setIsOnWithoutNotify", {Value(true)}});
    opener.Open();
    Ref<Object> first = opener.window();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parentPtr()->name, "Layer");
    EXPECT_EQ(first->getInChildren<UiText>()->text, "Are you sure?");
    EXPECT_FALSE(saved.isOn());
    first->getInChildren<Button>()->click();
    EXPECT_TRUE(saved.isOn());

    // The first Open() had no text set and kept the template's question. With a text set, the next
    // window shows that instead, and window() refers to the new one.
    opener.confirmationText = "Overwrite Tank?";
    opener.Open();
    EXPECT_EQ(opener.window()->getInChildren<UiText>()->text, "Overwrite Tank?");
}

}  // namespace
}  // namespace ka
