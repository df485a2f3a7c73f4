/*
 * Passes each message to standard error when echo is set, then to the subscribed sinks in order.
 * The free log functions all go through the one Logger from logger(), and a LogCapture is itself a
 * sink there for as long as it lives.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace ka {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
            return "Log";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Assert:
            return "Assert";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Log";
}

int Logger::subscribe(Sink sink) {
    // Keys count up from 1 and are not reused, so an old key can't remove a later sink.
    sinks_.emplace_back(nextKey_, std::move(sink));
    return nextKey_++;
}

void Logger::unsubscribe(int key) {
    std::erase_if(sinks_, [key](const auto& s) { return s.first == key; });
}

void Logger::write(LogLevel level, std::string text) {
    LogLine line{level, std::move(text)};
    if (echo) std::fprintf(stderr, "%s :: %s\n", logLevelName(level), line.text.c_str());
    // A sink that logs while being told would recurse without end; such lines only go to standard error.
    if (writing_) return;
    writing_ = true;
    // Sinks may subscribe or unsubscribe while being called; walking a copy keeps the loop valid.
    // One removed midway still gets this line, one added gets the next.
    auto sinks = sinks_;
    for (auto& [key, sink] : sinks) sink(line);
    writing_ = false;
}

Logger& logger() {
    static Logger instance;
    return instance;
}

void logInfo(std::string text) { logger().write(LogLevel::Log, std::move(text)); }
void logWarning(std::string text) { logger().write(LogLevel::Warning, std::move(text)); }
void logError(std::string text) { logger().write(LogLevel::Error, std::move(text)); }
void logException(std::string text) { logger().write(LogLevel::Exception, std::move(text)); }

// The sink holds this, so the object must stay in place until its destructor unsubscribes.
LogCapture::LogCapture() : key_(logger().subscribe([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { logger().unsubscribe(key_); }

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::count(LogLevel level) const {
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace ka
