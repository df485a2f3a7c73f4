#pragma once
// The driver's protocol: one JSON object a line in, one answer a line out, {"ok":true,...} or
// {"ok":false,"error":"..."}. Each command is a small function in a table, so adding one is one entry.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace ka {

class Engine;

struct DriverOptions {
    std::string dataFolder;
    std::string picturesFolder;
    int width = 1280, height = 720;
    uint64_t seed = 1;
    std::string date = "2026-06-01T12:00:00";
};

class Driver {
public:
    Driver(Engine& engine, DriverOptions options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    /// Runs one command line and returns the answer line (without the line feed).
    std::string handle(const std::string& line);

    using Command = std::function<Value(const Value& request)>;
    void add(std::string name, Command c) { commands_[std::move(name)] = std::move(c); }

private:
    void addCommands();
    Engine& engine_;
    DriverOptions options_;
    std::map<std::string, Command> commands_;
    size_t logRead_ = 0;
    std::vector<std::pair<std::string, std::string>> log_;  // level, text
    int logKey_ = 0;
};

/// The commands about fingers and the interface: touch, type and ui.
void addInterfaceCommands(Driver& driver, Engine& engine);
/// The commands about the spawn catalogue: catalogue and spawn.
void addCatalogueCommands(Driver& driver, Engine& engine);
/// The commands that join objects without the joint tool: weld and wire.
void addMachineCommands(Driver& driver, Engine& engine);

/// A failed command: its message becomes the answer's "error".
struct CommandError : std::runtime_error {
    explicit CommandError(const std::string& m) : std::runtime_error(m) {}
};

}  // namespace ka
