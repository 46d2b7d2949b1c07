// Registers the feedback components and settings with content loading.
#pragma once

void RegisterFeedbackContentTypes();
