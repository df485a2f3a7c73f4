#pragma once
// The log console: the last messages of the platform log on screen, and every message in a log file.
#include <string>

#include "platform/core/log.h"
#include "platform/scene/object.h"

namespace ka {

/// While enabled, listens to every message of the platform log: keeps the last `kChars` characters of them for an
/// on-screen text area (`view`, shown while `doShow` is on; a button calls Toggle) and appends each to a log file in
/// "/YOUR_LOGS" of the data folder, named at the first message. A file that cannot be written loses that line only.
class ConsoleToGUI : public Component {
public:
    static constexpr const char* logFolder = "/YOUR_LOGS";

    std::string myLog = "*begin log";
    std::string filename;
    bool doShow = false;
    int kChars = 700;
    Ref<Object> view;  // the text area, shown while doShow is on; the record goes into its text label

    static void describe(Describe<ConsoleToGUI>& d);
    void onEnable();
    void onDisable();
    void lateUpdate();
    void Toggle();
    void Log(const std::string& logString, const std::string& stackTrace, LogLevel type);

private:
    void openFile();
    int key_ = 0;
};

/// A log file's name for a local date and time: "/log-2026-01-31_12-05-09.txt" (no separators inside).
std::string logFileName(const DateTime& when);

}  // namespace ka
