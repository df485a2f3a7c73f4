#include "humans/head.h"

#include "humans/human_controller.h"
#include "humans/is_on_ground.h"
#include "world/properties.h"
#include "world/splash.h"

namespace ka {

void Head::describe(Describe<Head>& d) {
    d.field("humanController", &Head::humanController)
        .field("lowerBody", &Head::lowerBody)
        .field("mouth", &Head::mouth)
        .field("color", &Head::color)
        .field("originalColor", &Head::originalColor)
        .field("isFlashed", &Head::isFlashed)
        .field("canBreathUnderWater", &Head::canBreathUnderWater)
        .field("integrity", &Head::integrity)
        .field("oxygen", &Head::oxygen)
        .field("rb", &Head::rb)
        .field("grounded", &Head::grounded)
        .field("grounded2", &Head::grounded2)
        .field("properties", &Head::properties)
        .field("controllersCount", &Head::controllersCount);
    d.method("ChangeBloodColorOnStart", &Head::ChangeBloodColorOnStart)
        .method("CountOfControllers", &Head::CountOfControllers)
        .method("Flash", &Head::Flash);
}

void Head::start() {}
void Head::update() {}
void Head::step() {}
void Head::ChangeBloodColorOnStart(glm::vec4 colorToChange) {
    originalColor = color;
    color = colorToChange;
}
void Head::CountOfControllers() {}
void Head::Flash() {}

}  // namespace ka
