#pragma once

/// Has the desktop start `ParceloHelper`, which lies beside the running program, at login, or no longer.
bool setLoginHelperEnabled(bool isEnabled);
