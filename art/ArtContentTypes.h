// Offers the game's meshes ("Plank", "Screw", "Arrow"), its wood shading ("Wood") and its
// interface sprites (art/InterfaceSprites.h) to content files. The game's content-type
// registration calls this before loading content.
#pragma once

void RegisterArtContentTypes();
