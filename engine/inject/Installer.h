// Installer: registers a group of bindings with a Container (a game's config installer).
#pragma once

namespace engine::inject {

class Container;

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine::inject
