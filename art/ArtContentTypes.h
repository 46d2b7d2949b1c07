// Offers the game's meshes ("Plank", "Screw", "Arrow") and its wood shading ("Wood") to
// content files. The game's content-type registration calls this before loading content.
#pragma once

void RegisterArtContentTypes();
