#pragma once

/// Has the desktop start `ParceloHelper`, which lies among the programs that only we start, at login, or no longer.
bool setLoginHelperEnabled(bool isEnabled);
