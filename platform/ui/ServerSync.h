// One round trip to the X server over Qt's own connection: when it returns, the server has
// handled every request this process sent before it (a paint included). Callers above the
// platform layer use it to time what they drew without speaking Xlib themselves. Without an X11
// connection (the offscreen platform) it does nothing.
#pragma once

namespace vantor {

void SyncWithServer();

}  // namespace vantor
