// The bounds content files are held to, so that a bad or hostile file is refused with an error
// instead of exhausting the stack, the memory or the frame time.
//
// Each lies far above what real content uses (a level file is a few kilobytes, a dozen levels
// deep in JSON and a few hundred objects). Field values that size work at run time get their
// own range where the type declares the field (TypeBuilder's Range).
#pragma once

#include <cstddef>

namespace engine::content {

// A content file is a regular file of at most this many bytes.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;

// Arrays and objects nest at most this deep in one file (the document itself is depth 1).
inline constexpr int kMaxJsonDepth = 128;

// Objects nest at most this deep under a root, counting the objects that nested templates
// bring in (a root is depth 1).
inline constexpr int kMaxObjectDepth = 50;

// A file names a file that names a file... at most this deep (nested templates, assets).
inline constexpr int kMaxFileNesting = 32;

// A list field holds at most this many items (a level list, a tile's screws, callbacks).
inline constexpr std::size_t kMaxListItems = 10000;

// A string or an object key in a content file is at most this many bytes.
inline constexpr std::size_t kMaxStringBytes = 64u << 10;

// A template or scene holds at most this many objects once its nested templates are
// expanded, and one instantiation builds at most this many.
inline constexpr std::size_t kMaxTemplateObjects = 10000;

}  // namespace engine::content
