// Registers every engine module's content types, each through its own
// Register<Module>ContentTypes, in one fixed order. Programs call this before loading content;
// a library that needs only one module's types can call that module's function alone.
#pragma once

namespace engine {
void RegisterEngineContentTypes();
}  // namespace engine
