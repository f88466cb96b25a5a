#pragma once
// The push-like states of the theme parts the Windows XP look draws.

namespace winxpstate {

constexpr int kNormal = 1, kHot = 2, kPressed = 3, kDisabled = 4;

} // namespace winxpstate
