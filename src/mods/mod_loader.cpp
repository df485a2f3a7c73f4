/*
 * Loads the mod files of a folder into the spawn catalogue, one stage per late update, so the work
 * is spread over many frames. GetList collects the folder's entries, listOne checks them one by
 * one, and the names that pass then go through reading, icon, texture, properties, colliders and
 * registration. The stages share the half-built template in copy_ and the parsed record in
 * loaded_; a stage that throws loses its template, puts a message on screen and lets the next file
 * start. Registration hands the template over to SpawnButtonsList::modedObjects. LogMessage is
 * that message, which rises, fades and destroys itself.
 */
#include "mods/mod_loader.h"

#include <stdexcept>

#include "control/catalogue_holder.h"
#include "control/catalogue_menu.h"
#include "interface/ui_smooth_slide.h"
#include "mods/mod_packer.h"
#include "mods/moded_object_data.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/files.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "world/global_setting.h"
#include "world/properties.h"

namespace ka {

namespace {

// For the icon's sprite only; the object's own picture uses the scale from its file.
constexpr float iconPixelsPerUnit = 100;
constexpr float iconSide = 56;  // canvas units of the panel's icon, its longer side
constexpr int floatingLayer = 8;
constexpr size_t shownStageLines = 2;
constexpr float riseStep = 0.3f;      // canvas units every tick
// From a label alpha of 1 this takes 1 / 0.005 = 200 ticks, which is 200 * 0.02 = 4 s and a rise
// of 200 * 0.3 = 60 canvas units. Changing one of the three numbers changes the message's life or
// its path.
constexpr float fadeStep = 0.005f;    // label alpha every tick
constexpr double riseTick = 0.02;     // seconds of real time
// Added once to the width, not once per side: words 200 wide get a box 228 wide. The height is
// left as it is.
constexpr float messagePadding = 28;  // canvas units around a message's words

/// A stage's failure: its reason goes on screen and the next file loads.
struct StageFailure : std::runtime_error {
    explicit StageFailure(const char* reason, std::string why = {})
        : std::runtime_error(reason), detail(std::move(why)) {}
    std::string detail;  // for the log: what exactly was wrong
};

}  // namespace

void ModLoader::describe(Describe<ModLoader>& d) {
    d.field("logText", &ModLoader::logText);
    d.field("logMessage", &ModLoader::logMessage);
    d.field("logMessagePosition", &ModLoader::logMessagePosition);
    d.field("logsContainer", &ModLoader::logsContainer);
    d.field("logsMenu", &ModLoader::logsMenu);
    d.field("log", &ModLoader::log);
    d.field("defaultObject", &ModLoader::defaultObject);
    d.field("icon", &ModLoader::icon);
    d.field("fileNames", &ModLoader::fileNames);
    d.method("GetList", &ModLoader::GetList);
    d.method("IsLoading", &ModLoader::IsLoading);
}

void ModLoader::start() {
    // The mods folder exists from the first playground on, so that a player knows where mod files go; a folder that
    // is still missing after this is reported by GetList.
    if (const auto mods = modsFolder()) {
        std::string error;
        if (!createFolder(*mods, &error)) logWarning("Could not make the mods folder: " + error);
    }
    GetList("");
}

// Only prepares the chain and returns; the files are listed and loaded by later lateUpdate calls.
// An empty path means the mods folder.
void ModLoader::GetList(std::string path) {
    if (stage_ != Stage::Idle) return;  // one chain at a time
    std::filesystem::path folder = path;
    if (path.empty()) {
        const auto mods = modsFolder();
        folder = mods ? *mods : std::filesystem::path();
    }
    // With an error code is_directory does not throw, so a folder that cannot be queried ends in
    // the same branch as one that does not exist.
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        logError("List error");
        if (logsMenu) logsMenu->setActive(false);  // nothing will load, so the panel must not stay in the way
        return;
    }
    folder_ = folder;
    entries_ = listFiles(folder);
    entry_ = 0;
    fileNames.clear();
    stage_ = Stage::Listing;
}

// Only an unfinished template is destroyed here. Once a mod is registered, endLoading has emptied
// copy_, so the templates the catalogue list refers to are left alone.
void ModLoader::onDestroy() {
    // A scene left in the middle of a file: the half-built template would outlive the scene, unused.
    if (copy_) copy_->destroy();
    copy_ = {};
}

void ModLoader::lateUpdate() {
    if (stage_ != Stage::Idle) runStage();
}

// Runs the one stage that is due. A stage that succeeds sets the next value of stage_ itself, and
// one that fails throws, so failFile is the single place that cleans up after a broken file.
void ModLoader::runStage() {
    try {
        switch (stage_) {
            case Stage::Idle:
                return;
            case Stage::Listing:
                return listOne();
            case Stage::Reading:
                return readFile();
            case Stage::Icon:
                return loadIcon();
            case Stage::Texture:
                return loadTexture();
            case Stage::Properties:
                return loadProperties();
            case Stage::Colliders:
                return loadColliders();
            case Stage::Register:
                return endLoading();
        }
    } catch (const StageFailure& failure) {
        if (!failure.detail.empty()) logInfo(fileName_ + ": " + failure.detail);
        failFile(failure.what());
    } catch (const std::exception& failure) {
        logWarning(std::string("Loading a mod failed: ") + failure.what());
        failFile("Broken object data!");
    }
}

// Handles one folder entry per call and moves on to Reading when the entries run out. The parsed
// record is not kept: this pass only decides which names go into fileNames, and readFile parses
// the file again when its turn comes.
void ModLoader::listOne() {
    if (entry_ >= entries_.size()) {
        // With nothing to load, the panel is hidden here and the chain ends without passing
        // through finish().
        if (fileNames.empty()) {
            if (logsMenu) logsMenu->setActive(false);
            stage_ = Stage::Idle;
        } else {
            index_ = 0;
            stage_ = Stage::Reading;
        }
        return;
    }
    // The position advances before the checks, so an entry that is skipped by an early return is
    // not looked at again on the next frame.
    const std::filesystem::path file = entries_[entry_++];
    if (file.extension() != modExtension) return;
    const std::string name = file.filename().string();
    // Mods already in the list are skipped, so a second listing does not register them twice. The
    // comparison uses the name up to the first dot: "crate.zuvmod" is matched as "crate".
    const std::string mod = modName(name);
    for (const ModedObject& loaded : SpawnButtonsList::modedObjects)
        if (loaded.name == mod) return;
    // A file that cannot be read is reported like one that does not parse, and the listing goes on.
    const auto text = ka::readFile(file, maxModFileBytes);
    if (text && parseModText(*text)) {
        fileNames.push_back(name);
    } else {
        OnCorruptedFile(name, "Broken JSON!");
    }
}

void ModLoader::nextFile() {
    ++index_;
    stage_ = Stage::Reading;
}

// Reports the file first, then clears what the stages had built for it, so that nothing of a
// broken mod is carried into the next one.
void ModLoader::failFile(const std::string& reason) {
    OnCorruptedFile(fileName_, reason);
    if (copy_) copy_->destroy();  // a template that failed is never used
    copy_ = {};
    iconSprite_ = nullptr;
    texture_ = nullptr;
    nextFile();
}

void ModLoader::finish() {
    // Idle stops the work in lateUpdate and also lets GetList accept a new call.
    stage_ = Stage::Idle;
    if (!logsMenu) return;
    if (auto slide = logsMenu->get<UISmoothSlide>()) {
        slide->Open();
        slide->hold = true;
    }
}

// Starts the next file, or ends the chain when index_ has passed the last name. fileName_ is set
// before anything can throw, because failFile reports the failure under it.
void ModLoader::readFile() {
    if (index_ >= fileNames.size()) return finish();
    fileName_ = fileNames[index_];
    Log("Reading file");
    if (logText) logText->text = fileName_;
    if (!defaultObject) throw StageFailure("Broken JSON!");
    // The copy stays inactive: it is a template that only its copies bring to life.
    Object& copy = scene().instantiate(defaultObject, {0, 0, 0}, 0);
    copy.setActive(false);
    scene().keepAcrossScenes(copy);
    copy.name = modName(fileName_);
    // Stored before the file is read, so that a failed read lets failFile destroy this copy.
    copy_ = copy.ref();
    std::string why;
    auto mod = readModFile(fileName_, &why);
    if (!mod) throw StageFailure("Broken JSON!", why);
    loaded_ = std::move(*mod);
    auto data = copy.get<ModedObjectData>();
    if (!data) data = copy.add<ModedObjectData>().ref<ModedObjectData>();
    // A file without an id goes by its mod name. endLoading applies the same rule to the catalogue
    // record, and the two must stay equal for the template and its record to share an id.
    data->id = loaded_.uniqueId.empty() ? modName(fileName_) : loaded_.uniqueId;
    stage_ = Stage::Icon;
}

// Makes a sprite that covers the whole texture with its pivot in the middle: 64 by 32 pixels gives
// a pivot of (32, 16). The pointer is moved into the sprite last, since the size is read through
// it before.
std::shared_ptr<Sprite> ModLoader::spriteOver(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, texture->width(), texture->height()};
    sprite->pivot = glm::vec2(texture->width(), texture->height()) * 0.5f;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->texture = std::move(texture);
    return sprite;
}

void ModLoader::loadIcon() {
    Log("Loading icon");
    std::string why;
    auto image = decodeModPicture(loaded_.icon, loaded_.iconWidth, loaded_.iconHeight, &why);
    if (!image) throw StageFailure("Broken icon!", why);
    auto texture = std::make_shared<Texture>(std::move(*image));
    texture->name = fileName_ + " icon";
    iconSprite_ = spriteOver(std::move(texture), iconPixelsPerUnit);
    iconSprite_->name = fileName_;
    if (icon) {
        icon->sprite = iconSprite_;
        icon->color.a = 1;  // clear until the first icon arrives
        if (auto box = icon->get<Rect>()) {
            const glm::vec2 size(loaded_.iconWidth, loaded_.iconHeight);
            // Scales the longer side to iconSide and keeps the proportions: 128 by 64 becomes (1,
            // 0.5) * 56 = 56 by 28. The division cannot be by zero, because decodeModPicture has
            // accepted only sides of 1 or more.
            box->setSizeDelta(size / std::max(size.x, size.y) * iconSide);
        }
    }
    stage_ = Stage::Texture;
}

void ModLoader::loadTexture() {
    Log("Loading texture");
    if (!copy_ || !copy_->get<Properties>()) throw StageFailure("Broken texture!");
    std::string why;
    // The sprite below needs this number before loadProperties runs checkModValues, so it is
    // checked here as well. The finite test is needed beside the comparison: NaN <= 0 is false,
    // and infinity is above 0.
    if (!std::isfinite(loaded_.pixelsPerUnit) || loaded_.pixelsPerUnit <= 0)
        throw StageFailure("Broken texture!", "pixels per unit must be above 0");
    auto image = decodeModPicture(loaded_.mainTexture, loaded_.mainTextureWidth, loaded_.mainTextureHeight, &why);
    if (!image) throw StageFailure("Broken texture!", why);
    // Kept in texture_ as well as in the sprite, because loadProperties takes the glow mask's size
    // from it.
    texture_ = std::make_shared<Texture>(std::move(*image));
    texture_->name = fileName_;
    auto renderer = copy_->get<SpriteRenderer>();
    if (!renderer) throw StageFailure("Broken texture!");
    renderer->sprite = spriteOver(texture_, loaded_.pixelsPerUnit);
    renderer->sprite->name = fileName_;
    stage_ = Stage::Properties;
}

void ModLoader::loadProperties() {
    Log("Loading properties");
    std::string why;
    // Comes before the first assignment, so no value of a rejected file reaches the template.
    if (!checkModValues(loaded_, &why)) throw StageFailure("Broken properties data!", why);
    auto p = copy_ ? copy_->get<Properties>() : Ref<Properties>();
    if (!p) throw StageFailure("Broken properties data!");
    p->canBeTaken = loaded_.canBeTaken;
    // The hold point may be the template itself, and destroying that would destroy the mod being
    // built. Any other one is removed, since the file decides whether there is a hold point and
    // where.
    if (p->grabTransform && p->grabTransform != copy_) p->grabTransform->destroy();
    p->grabTransform = {};
    if (loaded_.canBeTaken && GlobalSetting::grabTransform) {
        Object& hold = scene().instantiate(GlobalSetting::grabTransform, {0, 0, 0}, 0, copy_);
        // The hold point is a child of the template and the file's position is local to it, so it
        // follows the object.
        hold.setLocalPosition(loaded_.grabPosition);
        p->grabTransform = hold.ref();
    }
    p->canGlow = loaded_.canGlow;
    if (loaded_.canGlow) {
        const int w = texture_ ? texture_->width() : 0, h = texture_ ? texture_->height() : 0;
        // The mask has the main texture's size because the rectangle codes count in that texture's
        // pixels; parts outside it are clipped. Covered pixels become opaque white.
        p->meltMap = std::make_shared<Texture>(arrayToMap(loaded_.glowMap, w, h, [] {
            return Rgba8{255, 255, 255, 255};
        }));
        p->meltMap->name = fileName_ + " glow";
        // Called once meltMap holds the new mask, not before.
        p->SetGlowMap();
    }
    p->canBurn = loaded_.canBurn;
    applyBreakable(*copy_, loaded_.breakable);
    // Floating mods float: the file's own switch picks the layer (the template's is the ordinary one).
    if (loaded_.canFloat) copy_->setLayer(floatingLayer);
    stage_ = Stage::Colliders;
}

void ModLoader::loadColliders() {
    Log("Loading colliders");
    if (!copy_) throw StageFailure("Broken colliders data!");
    // The template's own colliders go first, so the mod ends up with only the shapes its file
    // describes.
    for (const auto& c : copy_->getAll<Collider>()) copy_->removeComponent(*c);
    const auto& materials = GlobalSetting::physicMaterials;
    // All elements are parsed before the first collider is added, so one bad element rejects the
    // file instead of leaving part of its shape on the template.
    std::vector<ColliderData> shapes;
    for (const std::string& json : loaded_.collidersJson) {
        std::string why;
        auto shape = parseColliderData(json, materials.size(), &why);
        if (!shape) throw StageFailure("Broken colliders data!", why);
        shapes.push_back(std::move(*shape));
    }
    for (const ColliderData& c : shapes) {
        Collider* added = nullptr;
        switch (c.colliderIndex) {
            case 0: {
                auto& box = copy_->add<BoxCollider>();
                box.setSize(c.size);
                added = &box;
                break;
            }
            case 1: {
                auto& circle = copy_->add<CircleCollider>();
                circle.setRadius(c.size.x);
                added = &circle;
                break;
            }
            case 2: {
                auto& capsule = copy_->add<CapsuleCollider>();
                capsule.setSize(c.size);
                // The longer side sets the direction: (1, 2) stands upright, (2, 1) lies flat, and
                // equal sides count as horizontal.
                capsule.setDirection(c.size.x < c.size.y ? CapsuleDirection::Vertical : CapsuleDirection::Horizontal);
                added = &capsule;
                break;
            }
            case 3: {
                auto& polygon = copy_->add<PolygonCollider>();
                polygon.setPaths({c.points});
                added = &polygon;
                break;
            }
            default:
                break;  // a shape this game does not know adds nothing
        }
        if (!added) continue;
        added->setOffset(c.position);
        // The index needs no check here, because parseColliderData was given the size of this same
        // list and refuses an index outside it.
        added->setMaterial(materials[size_t(c.materialIndex)]);
    }
    stage_ = Stage::Register;
}

void ModLoader::endLoading() {
    Log("Converting");
    const auto& catalogue = *SpawnButtonsList::localSpawnButtonList;
    // The page number serves only the log and the test below; the record refers to its page by
    // name. The first page of that name wins.
    int page = -1;
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].name == loaded_.type) {
            page = int(i);
            break;
        }
    Log(std::to_string(page) + " " + loaded_.type);
    if (page < 0) throw StageFailure("", "no catalogue page is named " + loaded_.type);
    ModedObject record;
    record.name = modName(fileName_);
    record.id = loaded_.uniqueId.empty() ? record.name : loaded_.uniqueId;
    record.category = loaded_.category;
    std::string custom = loaded_.customCategory;
    // Lowercased byte by byte. The cast matters: a plain char may be negative for bytes above 127,
    // and std::tolower is undefined for such values.
    for (char& ch : custom) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    record.customCategory = custom;
    record.type = loaded_.type;
    record.Object = copy_;
    record.icon = iconSprite_;
    record.isActivated = loaded_.isActivated;
    // A mod that is not activated is recorded too, which also keeps listOne from loading it again;
    // it is only held back from the menu.
    SpawnButtonsList::modedObjects.push_back(record);
    // A catalogue built before this mod was ready takes it in now; one built later merges it itself.
    if (auto menu = SpawnMenuSorting::current(); menu && menu->built() && record.isActivated) menu->AddMod(record);
    // The record now refers to the template, so the reference is dropped without destroying it.
    // Left set, it would let onDestroy or the next failure destroy a registered mod.
    copy_ = {};
    iconSprite_ = nullptr;
    texture_ = nullptr;
    Log("Done");
    nextFile();
}

// Adds one line to the panel and destroys the oldest beyond shownStageLines: after "Reading file",
// "Loading icon" and "Loading texture", the first is gone. Without a line template or a container
// it does nothing.
void ModLoader::Log(const std::string& text) {
    if (!log || !logsContainer) return;
    Object& line = scene().instantiate(log, {0, 0, 0}, 0, logsContainer);
    if (auto label = line.getInChildren<UiText>(true)) label->text = text;
    logs.push_back(line.ref());
    while (logs.size() > shownStageLines) {
        if (logs.front()) logs.front()->destroy();
        logs.pop_front();
    }
}

// Shows the message beside the panel, under the panel's parent, so hiding the panel does not hide
// it.
void ModLoader::OnCorruptedFile(const std::string& fileName, const std::string& errorMessage) {
    logWarning(fileName + " is corrupted!");
    if (!logMessage || !logsMenu) return;
    Ref<Object> parent = logsMenu->parent();
    Object& message = scene().instantiate(logMessage, {0, 0, 0}, 0, parent);
    float height = 0;
    if (auto lm = message.get<LogMessage>()) {
        // The references are filled here as well as in LogMessage::start, because the words and
        // the size are needed before this call returns.
        if (!lm->rectTransform) lm->rectTransform = message.get<Rect>();
        if (!lm->text) lm->text = message.getInChildren<UiText>(true);
        if (lm->text) lm->text->text = fileName + " is corrupted! " + errorMessage;
        if (lm->rectTransform && lm->text && lm->backing)  // the backing fits the words
            lm->rectTransform->setSizeDelta(
                {lm->text->preferredWidth() + messagePadding, lm->rectTransform->sizeDelta().y});
        if (lm->rectTransform) {
            if (logMessagePosition)
                if (auto at = logMessagePosition->get<Rect>())
                    lm->rectTransform->setAnchoredPosition(at->anchoredPosition());
            height = lm->rectTransform->size().y;
        }
    }
    // Subscribed messages move by the new one's height, which makes room for it. The height stays
    // 0 when the message has no LogMessage or no rectangle.
    OnCorruptedDelegate.raise(height);
}

// ---- the rising message --------------------------------------------------------------------------------------------

void LogMessage::describe(Describe<LogMessage>& d) {
    d.field("rectTransform", &LogMessage::rectTransform);
    d.field("text", &LogMessage::text);
    d.field("backing", &LogMessage::backing);
    d.method("AddPosition", &LogMessage::AddPosition);
}

void LogMessage::start() {
    if (!rectTransform) rectTransform = get<Rect>();
    if (!text) text = getInChildren<UiText>();
    // The starting alpha is remembered because Rise fades the backing in proportion to it.
    if (backing) backingAlpha_ = backing->color.a;
    // The loader is looked up on the main camera's object. Without one the message still rises and
    // fades, but later messages do not push it.
    if (GlobalSetting::mainCamera)
        if (auto loader = GlobalSetting::mainCamera->object().get<ModLoader>()) {
            loader_ = loader;
            subscription_ = loader->OnCorruptedDelegate.subscribe([this](float h) { AddPosition(h); });
        }
    startRoutine(Rise());
}

void LogMessage::onDestroy() {
    // The subscribed function holds a plain pointer to this message, so it must be removed before
    // the message is gone. The loader may have been destroyed first, hence the test.
    if (loader_ && subscription_) loader_->OnCorruptedDelegate.unsubscribe(subscription_);
    subscription_ = 0;
}

// Serves both the steady rise and the push from a newer message; the two simply add up.
void LogMessage::AddPosition(float addition) {
    if (rectTransform) rectTransform->setAnchoredPosition(rectTransform->anchoredPosition() + glm::vec2(0, addition));
}

Routine LogMessage::Rise() {
    // A tick every 0.02 s of real time; a frame that covers more than one tick moves it by all of them, so the
    // message lasts its 4 s at any frame rate.
    double last = time().unscaledTime;
    while (true) {
        co_await wait::realSeconds(riseTick);
        // Checked before the step, so the message is destroyed on the tick after its label has
        // faded out, or at once when it has no label.
        if (!text || text->color.a <= 0) {
            object().destroy();
            co_return;
        }
        const double now = time().unscaledTime;
        // A gap of 0.05 s counts as 2.5 ticks: 0.75 units up and 0.0125 less alpha. The lower
        // bound makes it at least one tick, so the fade goes on even when the clock shows less.
        const float ticks = float(std::max(now - last, riseTick) / riseTick);
        last = now;
        AddPosition(riseStep * ticks);
        text->color.a -= fadeStep * ticks;
        // The last step can take the label's alpha below 0, so it is clamped before it scales the
        // backing.
        if (backing) backing->color.a = backingAlpha_ * std::max(text->color.a, 0.0f);
    }
}

}  // namespace ka
