// Registers the content types of the developer tools that run inside the game (the test
// panel and its opener, the frame-time overlay, the folder opener, the haptic test).
#pragma once

void RegisterDevToolsContentTypes();
