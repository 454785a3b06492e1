#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "symbol.h"

namespace rt {

class DisplayObject;

// A missing, unreadable or malformed asset; the message names the file and the fault.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// For a message about an art or sound file: " (art 'name' of library/x.json)".
std::string usedBy(const Symbol& symbol);

// The symbols of the asset library: every library/*.json below the assets
// folder, merged, with the art and sound files they name.
class Library {
public:
    // Reads and checks the whole library; throws AssetError.
    static std::shared_ptr<Library> load(const std::filesystem::path& assetsDir);

    const std::filesystem::path& root() const { return root_; }
    bool has(const std::string& name) const { return symbols_.count(name) > 0; }
    const Symbol& symbol(const std::string& name) const;
    const std::map<std::string, Symbol>& symbols() const { return symbols_; }

    // A new instance of the symbol: the game class registered under its name
    // if there is one, else a plain clip, button or art. First frames entered.
    std::shared_ptr<DisplayObject> instantiate(const std::string& name) const;
    // The same, before first frames are entered (the timeline enters them once placed).
    std::shared_ptr<DisplayObject> construct(const std::string& name) const;
    // A new instance as a placement puts it: named, positioned, scaled, shown or hidden.
    std::shared_ptr<DisplayObject> place(const Placement& placement) const;

private:
    std::filesystem::path root_;
    std::map<std::string, Symbol> symbols_;
};

// Game classes bound to library symbols, by class name.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;
    static void add(const std::string& name, Factory factory);
    static void remove(const std::string& name);
    static const Factory* find(const std::string& name);
};

template <class T>
void registerClass(const std::string& name) {
    ClassRegistry::add(name, [] { return std::make_shared<T>(); });
}

// A new object of class T, its first frames entered.
template <class T, class... Args>
std::shared_ptr<T> create(Args&&... args);

}  // namespace rt

#include "clip.h"

namespace rt {

template <class T, class... Args>
std::shared_ptr<T> create(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    enterFirstFrames(*object);
    return object;
}

}  // namespace rt
