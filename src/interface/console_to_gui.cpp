/*
 * Turns each log message into a line that goes both to a bounded text in memory and to a file.
 * Messages arrive through the subscription made in onEnable, while lateUpdate alone touches the
 * on-screen view, copying the text over when it differs.
 */
#include "interface/console_to_gui.h"

#include <cstdio>

#include "platform/scene/scene.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/files.h"
#include "platform/ui/ui_text.h"

namespace ka {

void ConsoleToGUI::describe(Describe<ConsoleToGUI>& d) {
    d.field("myLog", &ConsoleToGUI::myLog);
    d.field("filename", &ConsoleToGUI::filename);
    d.field("doShow", &ConsoleToGUI::doShow);
    d.field("kChars", &ConsoleToGUI::kChars);
    d.field("view", &ConsoleToGUI::view);
    d.method("Toggle", &ConsoleToGUI::Toggle);
}

std::string logFileName(const DateTime& when) {
    char name[64];
    std::snprintf(name, sizeof name, "/log-%04d-%02d-%02d_%02d-%02d-%02d.txt", when.year, when.month, when.day,
                  when.hour, when.minute, when.second);
    return name;
}

void ConsoleToGUI::onEnable() {
    // A non-zero key means already subscribed, so enabling twice does not record each message
    // twice.
    if (!key_) key_ = logger().subscribe([this](const LogLine& line) { Log(line.text, {}, line.level); });
}

void ConsoleToGUI::onDisable() {
    if (key_) logger().unsubscribe(key_);
    key_ = 0;
}

void ConsoleToGUI::Toggle() { doShow = !doShow; }

void ConsoleToGUI::lateUpdate() {
    if (!view) return;
    if (view->activeSelf() != doShow) view->setActive(doShow);
    if (!doShow) return;
    if (auto text = view->getInChildren<UiText>(); text && text->text != myLog) text->text = myLog;
}

void ConsoleToGUI::Log(const std::string& logString, const std::string& /*stackTrace*/, LogLevel type) {
    const std::string line = std::string(logLevelName(type)) + " :: " + logString;
    myLog += "\n" + line;
    // A negative kChars keeps everything.
    if (kChars >= 0 && myLog.size() > size_t(kChars)) {
        // The limit counts bytes: at 730 bytes with a limit of 700 the cut starts at 30, then
        // moves past UTF-8 continuation bytes, so slightly less may remain.
        size_t cut = myLog.size() - size_t(kChars);
        while (cut < myLog.size() && (uint8_t(myLog[cut]) & 0xC0) == 0x80) ++cut;  // not inside a character
        myLog.erase(0, cut);
    }
    // The name is kept once set, so later lines join the same file; if the folder could not be
    // made, the next message tries again.
    if (filename.empty()) openFile();
    if (!filename.empty()) appendLine(filename, line);  // a failure loses this line only
}

void ConsoleToGUI::openFile() {
    const auto folder = dataPath(logFolder);
    if (!folder || !createFolder(*folder)) return;
    filename = (folder->string() + logFileName(scene().now()));
}

}  // namespace ka
