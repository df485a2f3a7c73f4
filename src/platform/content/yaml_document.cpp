/*
 * Turns YAML text into Value trees that carry line numbers, reporting mistakes to a ContentErrors
 * list. Files can be queued to be parsed ahead on worker threads; readYamlFile takes such a result
 * if the file's text is still the same, and otherwise reads and parses on the spot. One ReadAhead
 * is shared by all callers and guarded by a mutex, while a once-flag on each document makes sure
 * it is parsed a single time.
 */
#include "platform/content/yaml_document.h"

#include <yaml-cpp/yaml.h>

#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/storage/files.h"

namespace ka {

namespace {

constexpr int kMaxDepth = 64;
constexpr size_t kMaxNodes = 1'000'000;            // aliases can multiply a small file
constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;  // far above any authored file

class Converter {
public:
    Converter(const std::string& file, ContentErrors& errors) : file_(file), errors_(errors) {}

    bool convert(const YAML::Node& node, Value& out, int depth) {
        // Counted per visit, not per distinct node: a list of 1,000 values reached through ten
        // aliases adds over 10,000.
        if (++nodes_ > kMaxNodes) return fail(node, "too many values (aliases?)");
        // The root is at depth 0, so values 64 levels below it still pass.
        if (depth > kMaxDepth) return fail(node, "nested too deeply");
        switch (node.Type()) {
            case YAML::NodeType::Undefined:
            case YAML::NodeType::Null:
                out = Value();
                break;
            case YAML::NodeType::Scalar:
                out = scalar(node);
                break;
            case YAML::NodeType::Sequence: {
                out = Value::array();
                for (const auto& item : node) {
                    Value v;
                    if (!convert(item, v, depth + 1)) return false;
                    out.push(std::move(v));
                }
                break;
            }
            case YAML::NodeType::Map: {
                out = Value::object();
                for (const auto& kv : node) {
                    if (!kv.first.IsScalar()) return fail(kv.first, "a key must be a plain name or number");
                    const std::string key = kv.first.Scalar();
                    // Checked here because yaml-cpp hands over both entries of a repeated key.
                    if (out.find(key)) return fail(kv.first, "duplicate key '" + key + "'");
                    Value v;
                    if (!convert(kv.second, v, depth + 1)) return false;
                    if (v.line == 0) v.line = lineOf(kv.first);  // an empty value has no place of its own
                    out.set(key, std::move(v));
                }
                break;
            }
        }
        if (out.line == 0) out.line = lineOf(node);
        return true;
    }

private:
    static int lineOf(const YAML::Node& node) {
        const int line = node.Mark().line;
        return line >= 0 ? line + 1 : 0;
    }

    // Plain scalars carry the tag "?" in yaml-cpp. So 12 becomes an int, while "12" in quotes
    // stays text. The order matters: integers are tried before floats so that whole numbers stay
    // ints.
    static Value scalar(const YAML::Node& node) {
        const std::string& s = node.Scalar();
        if (node.Tag() != "?") return Value(s);  // quoted or explicitly tagged: text as written
        if (s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL") return Value();
        if (s == "true" || s == "True" || s == "TRUE") return Value(true);
        if (s == "false" || s == "False" || s == "FALSE") return Value(false);
        int i = 0;
        if (parseInt(s, i)) return Value(i);
        float f = 0;
        // Requiring a digit keeps words such as nan or inf as text. The value passes through
        // float, so 0.1 arrives as about 0.1000000015.
        if (s.find_first_of("0123456789") != std::string::npos && parseFloat(s, f)) return Value(double(f));
        return Value(s);
    }

    bool fail(const YAML::Node& node, std::string message) {
        errors_.add(file_, lineOf(node), std::move(message));
        return false;
    }

    const std::string& file_;
    ContentErrors& errors_;
    size_t nodes_ = 0;
};

}  // namespace

// Empty text gives a null Value, which is a success; nullopt means that a mistake was added to
// errors.
std::optional<Value> parseYaml(std::string_view text, const std::string& shownName, ContentErrors& errors) {
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        errors.add(shownName, e.mark.line >= 0 ? e.mark.line + 1 : 0, e.msg);
        return std::nullopt;
    }
    Value out;
    try {
        // Walking the nodes can throw as well, so it has a handler of its own.
        if (!Converter(shownName, errors).convert(root, out, 0)) return std::nullopt;
    } catch (const YAML::Exception& e) {
        errors.add(shownName, e.mark.line >= 0 ? e.mark.line + 1 : 0, e.msg);
        return std::nullopt;
    }
    return out;
}

namespace {

std::optional<Value> readNow(const std::filesystem::path& file, const std::string& shownName, ContentErrors& errors);

// Documents parsed ahead of their load. Whoever comes first to a document, a reader thread or the load, parses it;
// the other waits for that one parse.
class ReadAhead {
public:
    // The workers use this object's members, and destroying a thread that is still joinable ends
    // the program.
    ~ReadAhead() { drop(); }

    void start(std::vector<std::filesystem::path> files) {
        drop();
        std::lock_guard lock(mutex_);
        for (auto& f : files) {
            auto item = std::make_shared<Item>();
            item->file = std::move(f);
            order_.push_back(item);
            // For a path listed twice, only the first item can be taken.
            items_.emplace(item->file, item);
        }
        next_ = 0;
        const size_t threads = std::min<size_t>(order_.size(), 4);
        for (size_t t = 0; t < threads; ++t) workers_.emplace_back([this] { work(); });
    }

    // The parsed document of a file read ahead and unchanged since, taken once; nothing when there is none.
    std::optional<std::optional<Value>> take(const std::filesystem::path& file, const std::string& shownName,
                                             ContentErrors& errors) {
        // The result has two layers: an empty outer optional sends the caller to read the file
        // itself, while an empty inner one means the parse failed and its mistakes have been
        // passed on.
        std::shared_ptr<Item> item;
        {
            std::lock_guard lock(mutex_);
            auto it = items_.find(file);
            if (it == items_.end()) return std::nullopt;
            item = it->second;
            items_.erase(it);
        }
        // Runs without the lock, so other documents can be handed out meanwhile. It parses here,
        // waits for a worker already parsing this item, or returns at once if that is done.
        parse(*item);
        // Taken only if the file still holds what was parsed; reading it again costs little beside parsing it.
        if (!item->text || readFile(file, kMaxFileBytes) != item->text) return std::nullopt;
        for (ContentError e : item->errors.list()) {
            e.file = shownName;
            errors.add(std::move(e));
        }
        return std::move(item->doc);
    }

    void drop() {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            next_ = order_.size();  // the workers stop after the document in hand
            workers.swap(workers_);
        }
        // Joined without holding mutex_, because a worker needs it to see that nothing is left;
        // holding it here would deadlock.
        for (auto& w : workers) w.join();
        std::lock_guard lock(mutex_);
        order_.clear();
        items_.clear();
    }

private:
    struct Item {
        std::filesystem::path file;
        std::once_flag parsed;
        std::optional<std::string> text;  // as parsed
        ContentErrors errors;             // named by the path until taken
        std::optional<Value> doc;
    };

    static void parse(Item& item) {
        std::call_once(item.parsed, [&item] {
            std::string error;
            // A failed read leaves text empty, so take() declines the item and readNow reports the
            // error.
            item.text = readFile(item.file, kMaxFileBytes, &error);
            if (item.text) item.doc = parseYaml(*item.text, item.file.string(), item.errors);
        });
    }

    void work() {
        for (;;) {
            std::shared_ptr<Item> item;
            {
                std::lock_guard lock(mutex_);
                if (next_ >= order_.size()) return;
                item = order_[next_++];
            }
            parse(*item);
        }
    }

    std::mutex mutex_;
    std::vector<std::shared_ptr<Item>> order_;
    std::map<std::filesystem::path, std::shared_ptr<Item>> items_;
    size_t next_ = 0;
    std::vector<std::thread> workers_;
};

// Created on first use and destroyed at program exit, which joins any workers still running.
ReadAhead& readAhead() {
    static ReadAhead instance;
    return instance;
}

}  // namespace

void readYamlAhead(std::vector<std::filesystem::path> files) { readAhead().start(std::move(files)); }

void dropYamlReadAhead() { readAhead().drop(); }

std::optional<Value> readYamlFile(const std::filesystem::path& file, const std::string& shownName,
                                  ContentErrors& errors) {
    // The inner optional may be empty: a document that failed to parse ahead is not parsed again.
    if (auto ahead = readAhead().take(file, shownName, errors)) return std::move(*ahead);
    return readNow(file, shownName, errors);
}

namespace {

std::optional<Value> readNow(const std::filesystem::path& file, const std::string& shownName, ContentErrors& errors) {
    std::string error;
    auto text = readFile(file, kMaxFileBytes, &error);
    if (!text) {
        errors.add(shownName, 0, error);
        return std::nullopt;
    }
    return parseYaml(*text, shownName, errors);
}

}  // namespace

// Reports every unknown key rather than stopping at the first, each at the line of its value.
bool checkKeys(const Value& map, std::initializer_list<std::string_view> allowed, const std::string& shownName,
               const std::string& object, ContentErrors& errors) {
    bool ok = true;
    for (const auto& [key, value] : map.members()) {
        bool known = false;
        for (auto a : allowed) known = known || key == a;
        if (!known) {
            errors.add({shownName, value.line, object, {}, "unknown key '" + key + "'"});
            ok = false;
        }
    }
    return ok;
}

}  // namespace ka
