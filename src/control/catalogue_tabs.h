#pragma once
// The page tabs of the catalogue.
#include <vector>

#include <glm/vec4.hpp>

#include "control/catalogue_records.h"
#include "platform/scene/component.h"

namespace ka {

/// The tab strip: one tab per page, in page order, made when it first starts from the tab template. Tab i shows
/// page i, because the pages are built in catalogue order.
class ButtonsType : public Component {
public:
    int count = 0;  // authored, not read
    Template preset;
    Ref<Object> spawnContainer;  // the catalogue menu, whose children are the pages
    std::vector<TypeButton> typeButtons;

    static void describe(Describe<ButtonsType>& d);
    void start();

private:
    static constexpr float tabGap = 4;  // canvas units between tabs
};

/// On each tab: shows its page and hides the others (its button's click calls ChangeIndex). The tab of the page in view
/// wears `shownColor`, the others `normalColor`, whoever changed the page.
class ChangeSpawnIndex : public Component {
public:
    int index = 0;
    Ref<Object> menu;
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 shownColor{1, 1, 1, 1};

    static void describe(Describe<ChangeSpawnIndex>& d);
    void lateUpdate();
    void ChangeIndex();
};

}  // namespace ka
