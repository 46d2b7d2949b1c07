// Registers the advertisement cadence with content loading.
#pragma once

void RegisterAdsContentTypes();
