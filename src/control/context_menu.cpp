// The context menu's life: opening at the touch point, its entries and their labels, following the camera and
// shrinking away.
#include "control/context_menu.h"

#include <algorithm>

#include "control/camera_movement_for_phone.h"
#include "control/late_calls.h"
#include "control/resize_gizmo.h"
#include "humans/human_controller.h"
#include "interface/open_confirmation.h"
#include "platform/input/touch_input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_text.h"
#include "world/global_setting.h"
#include "world/properties.h"
#include "world/rigid_body_data.h"

namespace ka {

namespace {

constexpr const char* easterEggTag = "EasterEgg";

float smoothStep(float c) {
    c = glm::clamp(c, 0.0f, 1.0f);
    return c * c * (3 - 2 * c);
}

/// The first component in the hierarchy below `top` (itself included) registered under this type name.
Component* lateComponentBelow(const Object& top, std::string_view typeName) {
    if (Component* c = lateComponent(top, typeName)) return c;
    for (const Object* child : top.childPtrs())
        if (Component* c = lateComponentBelow(*child, typeName)) return c;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- records, labels and the closer

void MenuButton::describe(Describe<MenuButton>& d) {
    d.field("name", &MenuButton::name);
    d.field("textOn", &MenuButton::textOn);
    d.field("textOff", &MenuButton::textOff);
    d.field("func", &MenuButton::func);
    d.field("checkFunc", &MenuButton::checkFunc);
}

void ToggleText::describe(Describe<ToggleText>& d) {
    d.field("textOn", &ToggleText::textOn);
    d.field("textOff", &ToggleText::textOff);
    d.field("toggle", &ToggleText::toggle);
    d.field("tex", &ToggleText::tex);
}

void ToggleText::start() {
    if (!tex) tex = get<UiText>();
    update();
}

void ToggleText::update() {
    if (UiText* label = tex.get()) label->text = toggle ? textOn : textOff;
}

void MenusCloser::describe(Describe<MenusCloser>& d) { d.method("CloseMenus", &MenusCloser::CloseMenus); }

void MenusCloser::CloseMenus(int substruct) { closeMenusOn(object(), substruct); }

void MenusCloser::closeMenusOn(const Object& canvas, int substruct) {
    std::vector<ContextMenu*> menus;
    for (const Object* child : canvas.childPtrs())
        if (child->hasTag(ContextMenu::tag) && !child->dying())
            if (auto menu = child->get<ContextMenu>()) menus.push_back(menu.get());
    const int closing = int(menus.size()) - std::max(substruct, 0);
    for (int i = 0; i < closing; ++i) menus[size_t(i)]->Close();
}

// ---------------------------------------------------------------- the menu

void ContextMenu::describe(Describe<ContextMenu>& d) {
    using C = ContextMenu;
    d.field("buttons", &C::buttons);
    d.field("IgniteButton", &C::IgniteButton);
    d.field("buttonsForWheels", &C::buttonsForWheels);
    d.field("buttonsForLiving", &C::buttonsForLiving);
    d.field("defaultButton", &C::defaultButton);
    d.field("trg", &C::trg);
    d.field("copyContainer", &C::copyContainer);
    d.field("origin", &C::origin);
    d.field("resizeCross", &C::resizeCross);
    d.field("saveConfirmation", &C::saveConfirmation);
    d.field("lerpTime", &C::lerpTime);
    d.field("isClosing", &C::isClosing);
    d.field("timeStartedLerping", &C::timeStartedLerping);
    d.field("cameraMovementForPhone", &C::cameraMovementForPhone);
    d.field("copyContainerPrivate", &C::copyContainerPrivate);
    d.field("container", &C::container);
    d.field("mainCamera", &C::mainCamera);
    d.field("lastCamPos", &C::lastCamPos);
    d.field("targetScale", &C::targetScale);
    d.field("startScale", &C::startScale);
    d.field("FreezeEffect", &C::FreezeEffect);
    d.field("UnfreezeEffect", &C::UnfreezeEffect);
    d.field("GravityOn", &C::GravityOn);
    d.field("GravityOff", &C::GravityOff);
    d.field("DeleteEffect", &C::DeleteEffect);
    d.field("menuScale", &C::menuScale);
    for (auto [name, method] : {std::pair{"Parent", &C::Parent},
                                {"Follow", &C::Follow},
                                {"Freeze", &C::Freeze},
                                {"Gravity", &C::Gravity},
                                {"NoCollide", &C::NoCollide},
                                {"Resize", &C::Resize},
                                {"Ignite", &C::Ignite},
                                {"Active", &C::Active},
                                {"ActivationToggle", &C::ActivationToggle},
                                {"TakeOff", &C::TakeOff},
                                {"Sit", &C::Sit},
                                {"Walk", &C::Walk},
                                {"StopAnimations", &C::StopAnimations},
                                {"EngageBreaks", &C::EngageBreaks},
                                {"ReverseEngine", &C::ReverseEngine},
                                {"Copy", &C::Copy},
                                {"Save", &C::Save},
                                {"SaveContext", &C::SaveContext},
                                {"Remove", &C::Remove},
                                {"Mirror", &C::Mirror},
                                {"Close", &C::Close},
                                {"ParentCheck", &C::ParentCheck},
                                {"FollowCheck", &C::FollowCheck},
                                {"FreezeCheck", &C::FreezeCheck},
                                {"GravityCheck", &C::GravityCheck},
                                {"NoCollideCheck", &C::NoCollideCheck},
                                {"ResizeCheck", &C::ResizeCheck},
                                {"IgniteCheck", &C::IgniteCheck},
                                {"ActivationToggleCheck", &C::ActivationToggleCheck},
                                {"EngageBreaksCheck", &C::EngageBreaksCheck}})
        d.method(name, method);
}

void ContextMenu::start() {
    Object* canvas = object().parentPtr();
    if (canvas) MenusCloser::closeMenusOn(*canvas, 1);
    if (Camera* cam = Camera::main()) mainCamera = cam->ref<Camera>();
    if (CameraMovementForPhone* c = CameraMovementForPhone::main())
        cameraMovementForPhone = c->ref<CameraMovementForPhone>();
    timeStartedLerping = float(time().unscaledTime);
    startScale = {0, 0};
    if (Object* list = object().child(0).get())
        if (Object* content = list->child(0).get()) container = content->get<Rect>();

    const Rect* rect = get<Rect>().get();
    const float width = rect ? rect->sizeDelta().x : 0;
    targetScale = {width, float(std::min(int(buttons.size()), maxRows)) * rowHeight};
    object().setLocalScale(glm::vec3(menuScale, menuScale, 1));
    setSize({0.01f, 0.01f});
    clampIntoCanvas();

    if (const Camera* cam = mainCamera.get()) lastCamPos = cam->object().position();
    if (canvas) object().setSiblingIndex(std::max(int(canvas->childCount()) - 2, 0));

    for (const MenuButton& record : buttons) addEntry(record);
    Object* target = trg.get();
    if (target) {
        if (auto state = target->get<Properties>(); state && state->canBurn) addEntry(IgniteButton);
        if (target->get<HumanController>())
            for (const MenuButton& record : buttonsForLiving) addEntry(record);
        if (lateComponentBelow(*target->root(), "MotorWheel"))
            for (const MenuButton& record : buttonsForWheels) addEntry(record);
    }

    const auto& touches = touchInput().touches();
    const bool fingerMoving = !touches.empty() && touches[0].delta != glm::vec2(0);
    // A second finger is turning or aiming what the first one holds: that is no press for a menu.
    const bool secondFinger = touches.size() > 1;
    if (fingerMoving || secondFinger || (target && target->hasTag(easterEggTag))) Close();
}

void ContextMenu::clampIntoCanvas() {
    Rect* rect = get<Rect>().get();
    const Object* canvas = object().parentPtr();
    const Rect* parent = canvas ? canvas->get<Rect>().get() : nullptr;
    if (!rect || !parent) return;
    const glm::vec2 half = targetScale * menuScale * 0.5f;
    const glm::vec2 room = parent->size() * 0.5f;
    glm::vec2 at = rect->anchoredPosition();
    at.x = half.x > room.x ? 0 : glm::clamp(at.x, half.x - room.x, room.x - half.x);
    at.y = half.y > room.y ? 0 : glm::clamp(at.y, half.y - room.y, room.y - half.y);
    rect->setAnchoredPosition(at);
}

void ContextMenu::addEntry(const MenuButton& record) {
    Rect* list = container.get();
    if (!defaultButton || !list) return;
    Object& made = scene().instantiate(defaultButton, glm::vec3(0), 0, list->object().ref());
    made.name = record.name;
    made.setLocalScale(glm::vec3(1));
    if (Rect* rect = made.get<Rect>().get()) {
        rect->setAnchoredPosition({0, 0});
        rect->setSizeDelta({0, rect->sizeDelta().y});
    }
    if (Object* label = made.child(0).get())
        if (auto text = label->get<ToggleText>()) {
            text->textOff = record.textOff;
            text->textOn = record.textOn;
            text->update();
        }
    if (auto button = made.get<Button>()) button->onClick = record.func;
    if (!record.checkFunc.empty()) record.checkFunc.invoke();
}

void ContextMenu::update() {
    if (const Camera* cam = mainCamera.get()) {
        const glm::vec3 now = cam->object().position();
        const float moved = glm::distance(now, lastCamPos);
        const CameraMovementForPhone* c = controller();
        const bool following = c && c->follow;
        // A save dialog of this menu's stays for as long as the player types in it, wherever the camera goes.
        const bool saving = saveWindow() && saveWindow()->activeSelf();
        if (!saving && ((moved > 0 && !following) || moved > followingCameraSlack)) Close();
        lastCamPos = now;
    }

    const float share = smoothStep((float(time().unscaledTime) - timeStartedLerping) / lerpTime);
    glm::vec2 now = startScale + (targetScale - startScale) * share;
    if (glm::all(glm::lessThanEqual(glm::abs(now - targetScale), glm::vec2(settled)))) now = targetScale;
    setSize(now);
    if (isClosing && now == glm::vec2(0)) {  // not before it has begun to grow
        object().destroy();
        return;
    }
    if (!trg || trg->dying()) Close();
    if (isClosing && targetScale != glm::vec2(0)) {
        startScale = size();
        targetScale = {0, 0};
        timeStartedLerping = float(time().unscaledTime);
    }
}

void ContextMenu::onDestroy() {
    if (Object* window = saveWindow()) window->destroy();
}

void ContextMenu::Close() {
    if (isClosing) return;
    // Its save dialog saves through the menu, so it goes with it.
    if (Object* window = saveWindow()) window->destroy();
    startScale = size();
    targetScale = {0, 0};
    timeStartedLerping = float(time().unscaledTime);
    isClosing = true;
    // While it shrinks, fingers reach the world through it.
    for (const auto& graphic : object().getAllInChildren<UiGraphic>(true)) graphic->raycastTarget = false;
}

glm::vec2 ContextMenu::size() const {
    const Rect* rect = get<Rect>().get();
    return rect ? rect->size() : glm::vec2(0);
}

void ContextMenu::setSize(glm::vec2 size) {
    if (Rect* rect = get<Rect>().get()) rect->setSize(size);
}

Object* ContextMenu::entry(std::string_view name) const {
    const Rect* list = container.get();
    if (!list) return nullptr;
    for (Object* made : list->object().childPtrs())
        if (made->name == name && !made->dying()) return made;
    return nullptr;
}

void ContextMenu::showState(std::string_view entryName, bool on) const {
    // The entry of this menu: an older menu closing beside it, or a catalogue button, may carry the same name.
    Object* made = entry(entryName);
    Object* label = made ? made->child(0).get() : nullptr;
    if (!label) return;
    if (auto text = label->get<ToggleText>()) {
        text->toggle = on;
        text->update();
    }
}

// ---------------------------------------------------------------- state checks

void ContextMenu::ParentCheck() {
    const Object* touched = origin ? origin.get() : trg.get();
    showState("Parent", touched && touched->get<RigidBodyData>());
}

void ContextMenu::FollowCheck() {
    const CameraMovementForPhone* c = controller();
    showState("Follow", c && c->follow);
}

void ContextMenu::FreezeCheck() {
    const RigidBody* body = trg ? trg->get<RigidBody>().get() : nullptr;
    showState("Freeze", body && (body->freezeX() || body->freezeY() || body->freezeRotation()));
}

void ContextMenu::GravityCheck() {
    const RigidBody* body = trg ? trg->get<RigidBody>().get() : nullptr;
    showState("Gravity", body && body->gravityScale() > 0);
}

void ContextMenu::NoCollideCheck() { showState("NoCollide", trg && trg->layer() == noCollideLayer); }

void ContextMenu::ResizeCheck() {
    const Object* gizmo = GlobalSetting::resizer.get();
    const SetUIObjectPos* pos = gizmo && !gizmo->dying() ? gizmo->get<SetUIObjectPos>().get() : nullptr;
    showState("Resize", pos && trg && pos->trgObject == trg && !pos->isDetroying);
}

void ContextMenu::IgniteCheck() {
    const Properties* state = trg ? trg->get<Properties>().get() : nullptr;
    showState("Ignite", state && state->isOnFire);
}

void ContextMenu::ActivationToggleCheck() {
    const Object* target = trg.get();
    Component* shooter = nullptr;
    if (target)
        for (std::string_view type : {"Spray", "ItemThrower", "Gun"})
            if ((shooter = lateComponent(*target, type))) break;
    if (!shooter) {
        if (Object* made = entry("ActivationToggle")) made->destroy();
        return;
    }
    showState("ActivationToggle", readNumber(*shooter, "toggleActivation").value_or(0) > 0.5f);
}

void ContextMenu::EngageBreaksCheck() {
    const Component* wheel = trg ? wheelOf(*trg->root()) : nullptr;
    showState("EngageBreaks", wheel && readNumber(*wheel, "useBrake").value_or(0) == 1);
}

// ---------------------------------------------------------------- whom an action is for

CameraMovementForPhone* ContextMenu::controller() const {
    if (CameraMovementForPhone* c = cameraMovementForPhone.get()) return c;
    return CameraMovementForPhone::main();
}

const std::vector<Ref<Object>>& ContextMenu::selection() const {
    static const std::vector<Ref<Object>> none;
    const CameraMovementForPhone* c = controller();
    return c ? c->selectedObjects : none;
}

bool ContextMenu::selectionHoldsTarget() const {
    const auto& selected = selection();
    return trg && std::find(selected.begin(), selected.end(), trg) != selected.end();
}

std::vector<Ref<Object>> ContextMenu::selectedWith() const {
    if (selectionHoldsTarget()) return selection();
    return trg ? std::vector<Ref<Object>>{trg} : std::vector<Ref<Object>>{};
}

Object* ContextMenu::saveWindow() const {
    if (!saveConfirmation) return nullptr;
    const Ref<OpenConfirmation> opener = saveConfirmation->get<OpenConfirmation>();
    Object* window = opener ? opener->window().get() : nullptr;
    return window && !window->dying() ? window : nullptr;
}

std::vector<Ref<Object>> ContextMenu::selectionOrTarget() const {
    if (!selection().empty()) return selection();
    return trg ? std::vector<Ref<Object>>{trg} : std::vector<Ref<Object>>{};
}

void ContextMenu::emptySelection() const {
    if (CameraMovementForPhone* c = controller()) {
        c->CleanSelected();
        c->selectedObjects.clear();
    }
}

Component* ContextMenu::wheelOf(const Object& root) const { return lateComponentBelow(root, "MotorWheel"); }

}  // namespace ka
