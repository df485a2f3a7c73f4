#pragma once
// The platform log: leveled messages and an observable stream of them. Everything that goes wrong at run time is
// reported here; tests and the driver subscribe to read it back.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

enum class LogLevel { Log, Warning, Error, Assert, Exception };
const char* logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Logger {
public:
    using Sink = std::function<void(const LogLine&)>;

    /// Adds a sink and returns its key for unsubscribe. Sinks are called in the order they were added.
    int subscribe(Sink sink);
    void unsubscribe(int key);
    void write(LogLevel level, std::string text);
    /// Whether messages are also printed on standard error (the game does; tests keep quiet).
    bool echo = false;

private:
    std::vector<std::pair<int, Sink>> sinks_;
    int nextKey_ = 1;
    bool writing_ = false;
};

Logger& logger();

void logInfo(std::string text);
void logWarning(std::string text);
void logError(std::string text);
void logException(std::string text);

/// Collects every line written while it lives; handy in tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int key_;
};

}  // namespace ka
