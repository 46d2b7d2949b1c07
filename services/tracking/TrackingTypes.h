// Registers the analytics tracker with content loading.
#pragma once

void RegisterTrackingContentTypes();
